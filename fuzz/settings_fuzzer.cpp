// The settings file stvdata.dat may be damaged, cut short or edited by hand: any bytes must read
// without a crash, and saving one setting must keep every other line exactly as it was.
#include "fuzz_support.h"
#include "shell/settings_file.h"

using fuzzsupport::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ProgramFolder folder(fuzzsupport::scratchFolder());
    fuzzsupport::writeFile(folder.root() + QLatin1Char('/') + SettingsFileName, fuzzsupport::bytesOf(data, size));

    const std::optional<QStringList> lines = ReadSettingsLines(folder);
    require(lines.has_value());
    ProgramState state;
    state.SoundEnabled = true;
    const SettingsReadResult read = ReadSoundSetting(folder, state);
    require(read.ok == (lines->size() >= 3));
    require(read.ok ? state.SoundEnabled == (lines->at(2) == SoundOnText) : !read.message.isEmpty() && state.SoundEnabled);

    // Line 3 (the sound setting) and line 1 (the password record) as the two dialogs save them.
    const QString text = size % 2 == 0 ? SoundOffText : lines->value(0) + QStringLiteral("x");
    const int k = size % 2 == 0 ? 2 : 0;
    require(ReplaceSettingsLine(folder, *lines, k, text).ok);
    const std::optional<QStringList> after = ReadSettingsLines(folder);
    require(after.has_value() && after->size() == std::max<qsizetype>(lines->size(), k + 1));
    for (qsizetype i = 0; i < after->size(); ++i)
        require(after->at(i) == (i == k ? text : lines->value(i)));
    return 0;
}
