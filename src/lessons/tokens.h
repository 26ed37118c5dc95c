#pragma once
// Cutting a sentence line into its token captions. Each token but the last ends in a marker: "*"
// (the caption gets one space after its text) or "@" (joined to what follows, nothing added). The
// markers have no escape and never appear in a caption.
#include <QStringList>

// The exercise screens have 24 token labels, in two rows of 12.
constexpr qsizetype MaxTokens = 24;

// The captions in order, 1 to MaxTokens of them. A line of more tokens puts everything after its
// 23rd marker on the last caption, markers turned into text ("*" a space, "@" nothing), so that no
// part of the sentence is lost and no label is overrun.
QStringList SplitSentence(const QString& sentenceText);

// The number of tokens the line is written with (markers plus one), beyond the label count too.
qsizetype CountWrittenTokens(const QString& sentenceText);

// A caption of exactly one space: the place where a punctuation mark may be missing.
bool IsBlankSlot(const QString& caption);
