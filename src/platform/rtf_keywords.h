#pragma once
// The RTF control words the reader acts on. Every other word is ignored,
// as the RTF specification asks of readers.
#include <QByteArrayView>

namespace rtf {

enum class Keyword {
    Unknown,
    // document
    Rtf, Ansi, Mac, Pc, Pca, AnsiCodePage, DefaultFont, UnicodeSkip, Unicode, Bin,
    // destinations
    FontTable, ColorTable, Picture, Field, FieldInstruction, FieldResult, ShapePicture, SkippedDestination,
    // font and colour tables
    Font, FontCharset, CodePage, Red, Green, Blue,
    // characters
    Plain, Bold, Italic, Strike, StrikeDouble, Underline, UnderlineDouble, UnderlineDotted, UnderlineDash,
    UnderlineDashDot, UnderlineDashDotDot, UnderlineWave, UnderlineWords, UnderlineThick, UnderlineNone, FontSize,
    Foreground, Background, Highlight, Super, Sub, NoSuperSub, Up, Down, Caps, SmallCaps, Hidden,
    // paragraphs
    ParagraphDefault, AlignLeft, AlignCentre, AlignRight, AlignJustify, LeftIndent, RightIndent, FirstIndent,
    SpaceBefore, SpaceAfter, LineSpacing, LineMultiple, InTable, PageBreakBefore, TabStop,
    // breaks and special characters
    Paragraph, Section, Page, Line, Tab, Cell, NestedCell, Row, TableRowDefaults, CellRightEdge, EmDash, EnDash,
    EmSpace, EnSpace, QuarterEmSpace, Bullet, LeftQuote, RightQuote, LeftDoubleQuote, RightDoubleQuote,
    ZeroWidthJoiner, ZeroWidthNonJoiner, ZeroWidthBreak,
    // pictures
    PngBlip, JpegBlip, EmfBlip, WindowsMetafile, Dib, DeviceBitmap, MacPicture, PictureWidth, PictureHeight,
    PictureGoalWidth, PictureGoalHeight, PictureScaleX, PictureScaleY,
};

Keyword lookupKeyword(QByteArrayView word);

}  // namespace rtf
