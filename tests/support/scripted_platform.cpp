#include "support/scripted_platform.h"

MessageAnswer ScriptedPlatform::messageBox(const QString& text, MessageButtons buttons, const QString& caption,
                                           QWidget* /*parent*/)
{
    messages.push_back({text, buttons, caption});
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    if (nextAnswers.empty())
        return MessageAnswer::Yes;
    const MessageAnswer answer = nextAnswers.front();
    nextAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedPlatform::inputBox(const QString& prompt, const QString& /*caption*/,
                                                  const QString& /*initialText*/, QWidget* /*parent*/)
{
    inputPrompts.append(prompt);
    return nextInput();
}

std::optional<QString> ScriptedPlatform::passwordBox(const QString& prompt, const QString& /*caption*/,
                                                     QWidget* /*parent*/)
{
    passwordPrompts.append(prompt);
    return nextInput();
}

std::optional<QString> ScriptedPlatform::nextInput()
{
    if (nextInputs.empty())
        return std::nullopt;
    std::optional<QString> answer = nextInputs.front();
    nextInputs.pop_front();
    return answer;
}
