#pragma once
// A text file that the program changes a line of is written back in the form it was found in: its
// code page, its line ends and whether its last line has one, so that the teacher's file changes by
// the lines that changed and nothing else (the shipped catalogue has CR LF and no line end after
// the last line; an editor on Linux may have written LF).
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace textform {

struct Form {
    enum class Encoding { Windows1252, Utf8, Utf8WithMark };  // a file of ASCII only is Windows1252
    Encoding encoding = Encoding::Windows1252;
    bool crlf = true;           // CR LF line ends, else LF
    bool finalLineEnd = false;  // a line end after the last line

    bool operator==(const Form&) const = default;
};

struct Text {
    QStringList lines;
    Form form;
};

// The lines as textfile::readLines reads them, and the form of the bytes. Bytes without a line end
// take CR LF, the program's own line end.
Text parse(const QByteArray& bytes);

// The lines in the form. A file in Windows-1252 whose lines the code page can no longer give back
// is written as UTF-8 (textcodec::encode); a last line that is empty always gets its line end
// (without one it would not be read), and lines of which one ends in a carriage return get CR LF.
// parse() of the bytes gives back the lines.
QByteArray bytesOf(const Text& text);

// A file read under a lock before it is written back.
enum class Read {
    Whole,
    Missing,  // no such file, or it cannot be opened
    Torn,     // it kept reading shorter or longer than its size: a share's client showed a stale copy
};
struct FileRead {
    Read read = Read::Missing;
    QByteArray bytes;  // when Whole
    Text text;         // when Whole
};
FileRead readFile(const QString& path);

}  // namespace textform
