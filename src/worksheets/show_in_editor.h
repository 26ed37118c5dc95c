#pragma once
// The one way content enters the worksheet editor: worksheets hand over their sheet and answer key,
// the class reports their report without an answer key.
class QTextDocument;
class QuizForm;
struct AppContext;

// Opens the editor (or takes the one already open), empties both of its boxes, puts a copy of
// `worksheet` into the worksheet box and, when given, a copy of `answerKey` into the answer box,
// puts both carets at the start and shows the editor. Every run keeps its own character and
// paragraph formats; text without a font of its own shows in the editor's "Courier New" 12.
QuizForm* ShowInEditor(AppContext& context, const QTextDocument& worksheet, const QTextDocument* answerKey = nullptr);
