#pragma once
// One fault the content checker found in a classroom data folder.
#include <QList>
#include <QString>

struct Finding {
    enum class Severity { Error, Warning };

    Severity severity = Severity::Error;
    QString file; // relative to the data folder, "/" between folders
    int line = 0; // 1-based; 0 when the fault is about the whole file
    QString message;

    bool operator==(const Finding&) const = default;
};

using Findings = QList<Finding>;

// "file:line: error: message", or "file: error: message" for a fault of the whole file.
QString FormatFinding(const Finding& finding);

// Appends findings; `file` and `line` name the place, the rest says what is wrong.
class FindingSink {
public:
    explicit FindingSink(Findings& findings) : findings_(findings) {}

    void error(const QString& file, int line, const QString& message)
    {
        findings_.append({Finding::Severity::Error, file, line, message});
    }
    void warning(const QString& file, int line, const QString& message)
    {
        findings_.append({Finding::Severity::Warning, file, line, message});
    }

private:
    Findings& findings_;
};
