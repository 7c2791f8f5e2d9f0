#pragma once
// A small JSON writer for the test tools: compact output, UTF-8 strings.
#include <QString>
#include <string>
#include <vector>

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(const char* key);
    JsonWriter& String(const QString& s);
    JsonWriter& Cp1252(const std::string& bytes);  // a text held as CP1252 bytes
    JsonWriter& Number(double v);                  // non-finite numbers become null
    JsonWriter& Int(long long v);
    JsonWriter& Bool(bool v);
    JsonWriter& Null();
    const std::string& Text() const { return out_; }

private:
    void Separate();
    std::string out_;
    std::vector<bool> first_;
    bool afterKey_ = false;
};
