#pragma once
// A report written out for a test: text and formatting side by side, so that a failure shows both.
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

// One line per paragraph: its alignment (C or L), then each run of text as "[points + b/i/u]text".
// Every run must be in the report font.
inline QStringList described(const QTextDocument& document)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString line = (block.blockFormat().alignment() & Qt::AlignHCenter) ? QStringLiteral("C") : QStringLiteral("L");
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            EXPECT_EQ(f.fontFamilies().toStringList().value(0), QStringLiteral("Times New Roman"))
                << it.fragment().text().toStdString();
            QString flags = QString::number(f.fontPointSize());
            if (f.fontWeight() == QFont::Bold)
                flags += QLatin1Char('b');
            if (f.fontItalic())
                flags += QLatin1Char('i');
            if (f.fontUnderline())
                flags += QLatin1Char('u');
            line += QLatin1Char('[') + flags + QLatin1Char(']') + it.fragment().text();
        }
        lines << line;
    }
    return lines;
}
