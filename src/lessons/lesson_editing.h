#pragma once
// The changes the Lesson Maker makes to one item, without a window: the teacher types a sentence as
// plain text and clicks its words and marks; these functions turn that into the item's tokens,
// codes, blanks and choices as the lesson files write them.
//
// The four kinds the teacher chooses from:
//   find the words  FindCode (a part-of-speech code to find) or RandomCode ("any code")
//   punctuation     FindCode with a mark to find: some marks are blanks to fill, decoy blanks stand
//                   between words
//   choose          ChooseAnswer: a sentence with a blank "_____" and up to four choices
//   choose for word ChooseForWord: a sentence, a highlighted word and up to four choices
#include "lessons/directions_blocks.h"
#include "lessons/lesson_model.h"

#include <QString>
#include <QStringList>

enum class MakerKind { FindWords, Punctuation, Choose, ChooseForWord };

MakerKind makerKindOf(const LessonItem& item);
QString makerKindName(MakerKind kind);  // "Find the words", "Punctuation", ...

// The code that stands for "no part of speech" on a token, and the blank the choice lessons write.
inline const QString NoCode = QStringLiteral("X");
inline const QString ChoiceBlank = QStringLiteral("_____");
inline constexpr int MakerChoices = 4;

// A new item of the kind with the sentence typed as plain text.
LessonItem newMakerItem(MakerKind kind, const QString& plainText);

// The sentence as the teacher typed it and sees it in the sentence box: the tokens joined, a blank
// slot shown as its mark (or "_" for a decoy), so that typing it again gives the same item.
QString plainTextOf(const LessonItem& item);

// The item with its sentence retyped. Tokens that are still there in the same order keep their
// codes (and their blanks, for punctuation); the kind and the choices stay.
LessonItem withSentence(const LessonItem& item, const QString& plainText);

// The item turned into another kind: the sentence stays, what the new kind needs starts empty
// (codes "X", no blanks, no choices) unless the item held it already.
LessonItem withKind(const LessonItem& item, MakerKind kind);

// Find the words: the code of token `token` (NoCode for none); the code to find, or an empty code
// for "any code" (a RandomCode item).
LessonItem withTokenCode(const LessonItem& item, qsizetype token, const QString& code);
LessonItem withTargetCode(const LessonItem& item, const QString& code);

// Punctuation: token `token` (a mark) becomes a blank to fill, its mark its code; a blank to fill
// becomes its mark again. Other tokens are left as they are.
LessonItem withBlankToggled(const LessonItem& item, qsizetype token);
// A decoy blank (code NoCode) joined after token `token`; removing one joins its neighbours again.
LessonItem withDecoyAfter(const LessonItem& item, qsizetype token);
LessonItem withDecoyRemoved(const LessonItem& item, qsizetype token);
// Whether token `token` is a punctuation mark that can become a blank.
bool isMarkToken(const SentenceToken& token);
// The marks of the item's blanks to fill, each once, in sentence order.
QStringList blankMarks(const LessonItem& item);

// Choose and choose for a word: the choices (empty ones dropped, at most MakerChoices), the right
// one (1-based) and the highlighted word (1-based token).
LessonItem withChoices(const LessonItem& item, const QStringList& choices, int rightChoice);
LessonItem withHighlight(const LessonItem& item, int token);

// Directions for a new lesson of the kind, for the three places that show them (the quest and the
// review say "%" for the name of the code asked for).
DirectionsEntry defaultDirections(MakerKind kind);
