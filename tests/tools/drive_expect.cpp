/*
 * Compares a script's printed lines, exit status and error text with an expected file, and
 * replaces environment variables in text. CheckExpectations first reads the whole expected file
 * into a status, error fragments and numbered JSON lines, the latter passed through
 * ExpandVariables, then pairs those lines with the output by position. ParseValue turns both sides
 * of a pair into JSON values and Mismatch walks them together, stopping at the first difference. A
 * failed line is reported and the comparison goes on, so one run can show differences in several
 * lines.
 */
#include "tools/drive_expect.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>

namespace {

// Where the printed value departs from the expected one ("" when it matches).
QString Mismatch(const QJsonValue& want, const QJsonValue& got, const QString& path) {
    // A JSON document holds only an array or an object at its top, so each value is printed inside
    // a one-element array whose brackets are then cut off: 5 becomes [5], then 5 again.
    auto differs = [&] {
        return QStringLiteral("%1: expected %2, got %3")
            .arg(path.isEmpty() ? QStringLiteral("value") : path,
                 QString::fromUtf8(QJsonDocument(QJsonArray{want}).toJson(QJsonDocument::Compact)).mid(1).chopped(1),
                 QString::fromUtf8(QJsonDocument(QJsonArray{got}).toJson(QJsonDocument::Compact)).mid(1).chopped(1));
    };
    if (want.isObject()) {
        const QJsonObject w = want.toObject();
        // An object whose sole key is $match stands for a pattern. It may match anywhere in the
        // string unless it is anchored, and a printed value that is not a string differs.
        if (w.size() == 1 && w.contains(QLatin1String("$match"))) {
            const QRegularExpression re(w.value(QLatin1String("$match")).toString());
            if (!re.isValid()) return QStringLiteral("%1: bad regular expression").arg(path);
            return got.isString() && re.match(got.toString()).hasMatch() ? QString() : differs();
        }
        if (!got.isObject()) return differs();
        const QJsonObject g = got.toObject();
        // Only the expected keys are visited, so further printed keys are accepted and {} matches
        // any object.
        for (auto it = w.begin(); it != w.end(); ++it) {
            const QString at = path.isEmpty() ? it.key() : path + QLatin1Char('.') + it.key();
            // {"$absent":true}: the key must not be there.
            const bool absent = it.value().isObject() && it.value().toObject().size() == 1 &&
                                it.value().toObject().value(QLatin1String("$absent")).toBool();
            if (absent) {
                if (g.contains(it.key())) return QStringLiteral("%1: present").arg(at);
                continue;
            }
            if (!g.contains(it.key())) return QStringLiteral("%1: missing").arg(at);
            const QString m = Mismatch(it.value(), g.value(it.key()), at);
            if (!m.isEmpty()) return m;
        }
        return QString();
    }
    if (want.isArray()) {
        if (!got.isArray()) return differs();
        const QJsonArray w = want.toArray(), g = got.toArray();
        // Arrays, unlike objects, must agree in length; the check also keeps g[i] within bounds
        // below.
        if (w.size() != g.size())
            return QStringLiteral("%1: expected %2 elements, got %3").arg(path.isEmpty() ? "value" : path).arg(w.size()).arg(g.size());
        for (qsizetype i = 0; i < w.size(); ++i) {
            // The index extends the path, so a difference in the second element of "value" is
            // reported at value[1].
            const QString m = Mismatch(w[i], g[i], QStringLiteral("%1[%2]").arg(path).arg(i));
            if (!m.isEmpty()) return m;
        }
        return QString();
    }
    return want == got ? QString() : differs();
}

// A printed line or an expected one as a JSON value (objects, arrays and
// plain values alike).
bool ParseValue(const QString& text, QJsonValue& value) {
    QJsonParseError e;
    // The brackets let a plain value parse as a document. Exactly one element is required, so an
    // empty text, read as [], and "1,2", read as [1,2], are both refused.
    const QJsonDocument d = QJsonDocument::fromJson(QStringLiteral("[%1]").arg(text).toUtf8(), &e);
    if (e.error != QJsonParseError::NoError || !d.isArray() || d.array().size() != 1) return false;
    value = d.array().at(0);
    return true;
}

}  // namespace

bool ExpandVariables(QString& text, QString& error, bool jsonEscape) {
    static const QRegularExpression var(QStringLiteral("\\$\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
    QString out;
    qsizetype last = 0;
    auto it = var.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        const char* value = std::getenv(m.captured(1).toLocal8Bit().constData());
        if (!value) {
            error = QStringLiteral("${%1} is not set").arg(m.captured(1));
            return false;
        }
        QString v = QString::fromLocal8Bit(value);
        // Backslashes go first: the other way round, the backslash put before each quote would
        // itself be doubled and the quote would end the JSON string.
        if (jsonEscape) v.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        // Copies the text since the previous match, then the value. With A=1, "x${A}y" gives "x1"
        // here and last becomes 5, which leaves "y" for the end.
        out += text.mid(last, m.capturedStart() - last) + v;
        last = m.capturedEnd();
    }
    // The text is assigned only here, so a variable that is not set leaves the caller's text as it
    // was.
    text = out + text.mid(last);
    return true;
}

int CheckExpectations(const QString& expectedFile, const std::vector<std::string>& output, int status,
                      const QString& error) {
    QFile f(expectedFile);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "drive: cannot read %s\n", expectedFile.toLocal8Bit().constData());
        return 1;
    }
    // Without an !exit line the script must have ended with status 0.
    int wantStatus = 0;
    QStringList wantErrors;
    std::vector<std::pair<int, QString>> wantLines;
    const QStringList rows = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    int failures = 0;
    auto report = [&](const QString& what) {
        std::fprintf(stderr, "%s: %s\n", expectedFile.toLocal8Bit().constData(), what.toLocal8Bit().constData());
        ++failures;
    };
    for (int n = 0; n < rows.size(); ++n) {
        const QString row = rows[n].trimmed();
        if (row.isEmpty() || row.startsWith(QLatin1Char('#'))) continue;
        if (row.startsWith(QLatin1String("!exit "))) {
            wantStatus = row.mid(6).trimmed().toInt();
        } else if (row.startsWith(QLatin1String("!stderr "))) {
            wantErrors << row.mid(8).trimmed();
        } else {
            QString e, expanded = row;
            if (!ExpandVariables(expanded, e, true)) report(QStringLiteral("line %1: %2").arg(n + 1).arg(e));
            // The row is kept even when a variable is not set, so the rows after it still pair
            // with their own printed lines. Its number counts blank and comment rows too.
            wantLines.emplace_back(n + 1, expanded);
        }
    }
    if (status != wantStatus) report(QStringLiteral("exit status %1, expected %2").arg(status).arg(wantStatus));
    for (const QString& w : wantErrors)
        if (!error.contains(w)) report(QStringLiteral("the error \"%1\" does not contain \"%2\"").arg(error, w));
    // Running to the longer of the two lists reports leftovers on either side, expected or
    // printed.
    const size_t count = std::max(wantLines.size(), output.size());
    for (size_t i = 0; i < count; ++i) {
        if (i >= output.size()) {
            report(QStringLiteral("line %1: nothing printed for it").arg(wantLines[i].first));
            continue;
        }
        const QString got = QString::fromStdString(output[i]);
        if (i >= wantLines.size()) {
            report(QStringLiteral("printed line %1 is not expected: %2").arg(i + 1).arg(got.left(300)));
            continue;
        }
        QJsonValue want, have;
        if (!ParseValue(wantLines[i].second, want)) {
            report(QStringLiteral("line %1 is not JSON").arg(wantLines[i].first));
            continue;
        }
        if (!ParseValue(got, have)) {
            report(QStringLiteral("printed line %1 is not JSON: %2").arg(i + 1).arg(got.left(300)));
            continue;
        }
        const QString m = Mismatch(want, have, QString());
        if (!m.isEmpty()) report(QStringLiteral("line %1: %2").arg(wantLines[i].first).arg(m));
    }
    return failures ? 1 : 0;
}
