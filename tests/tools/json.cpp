/*
 * Appends JSON text to one string as the calls come in, with no tree in memory. Commas come from a
 * stack holding one flag per open container. Nothing checks the nesting: the caller must match
 * each Begin with its End and follow each key with one value.
 */
#include "tools/json.h"

#include "platform/encoding.h"

#include <cmath>
#include <cstdio>

// A value right after a key takes no comma; otherwise one is written unless the item is its
// container's first. For {"a":1,"b":2} only Key("b") adds one.
void JsonWriter::Separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
}

JsonWriter& JsonWriter::BeginObject() {
    Separate();
    out_ += '{';
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    out_ += '}';
    first_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Separate();
    out_ += '[';
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    out_ += ']';
    first_.pop_back();
    return *this;
}

namespace {
void Quote(std::string& out, const QString& s) {
    const QByteArray utf8 = s.toUtf8();
    out += '"';
    for (unsigned char c : utf8) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // c is unsigned, so UTF-8 bytes from 0x80 up are copied as they are; as negative chars
            // they would pass this test and be escaped.
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}
}  // namespace

JsonWriter& JsonWriter::Key(const char* key) {
    Separate();
    Quote(out_, QString::fromUtf8(key));
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(const QString& s) {
    Separate();
    Quote(out_, s);
    return *this;
}

JsonWriter& JsonWriter::Cp1252(const std::string& bytes) { return String(platform::FromCp1252(bytes)); }

JsonWriter& JsonWriter::Number(double v) {
    Separate();
    if (!std::isfinite(v)) {
        out_ += "null";
        return *this;
    }
    char buf[40];
    // Fifteen digits keep 0.1 as 0.1, where 17 would print 0.10000000000000001.
    std::snprintf(buf, sizeof buf, "%.15g", v);
    out_ += buf;
    return *this;
}

JsonWriter& JsonWriter::Int(long long v) {
    Separate();
    out_ += std::to_string(v);
    return *this;
}

JsonWriter& JsonWriter::Bool(bool v) {
    Separate();
    out_ += v ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null() {
    Separate();
    out_ += "null";
    return *this;
}
