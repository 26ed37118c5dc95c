/*
 * Maps the name of a control word to the Keyword the reader switches on, through one hash table
 * that is built on the first lookup and not changed after that. Words with the same effect share a
 * value, and the destinations whose content is to be passed over share SkippedDestination, so a
 * caller can't tell from the result which word it was. A word that is in neither list comes back
 * as Unknown.
 */
#include "platform/rtf_keywords.h"

#include <string_view>
#include <unordered_map>

namespace rtf {
namespace {

using Table = std::unordered_map<std::string_view, Keyword>;

// The keys are views, not copies. That works because each one refers to a string literal, which
// lives as long as the program; a key made from a temporary string would be left dangling. Hashing
// and comparison go by the characters, so a lookup may use a view of any other buffer.
const Table& keywords()
{
    // A local static is initialised once, even when several threads make the first call together.
    // After that the table is const and is only read, so lookups need no lock.
    static const Table table = [] {
        // Several words may give one Keyword: "li" and "lin" both set the left indent, "qj" and
        // "qd" both justify, and "cb" and "chcbpat" both mean the background. A new word with an
        // effect of its own needs an enum value as well as a row here; a synonym needs only the
        // row.
        Table t{
            {"rtf", Keyword::Rtf},
            {"ansi", Keyword::Ansi},
            {"mac", Keyword::Mac},
            {"pc", Keyword::Pc},
            {"pca", Keyword::Pca},
            {"ansicpg", Keyword::AnsiCodePage},
            {"deff", Keyword::DefaultFont},
            {"uc", Keyword::UnicodeSkip},
            {"u", Keyword::Unicode},
            {"bin", Keyword::Bin},
            {"fonttbl", Keyword::FontTable},
            {"colortbl", Keyword::ColorTable},
            {"pict", Keyword::Picture},
            {"field", Keyword::Field},
            {"fldinst", Keyword::FieldInstruction},
            {"fldrslt", Keyword::FieldResult},
            {"shppict", Keyword::ShapePicture},
            {"f", Keyword::Font},
            {"fcharset", Keyword::FontCharset},
            {"cpg", Keyword::CodePage},
            {"red", Keyword::Red},
            {"green", Keyword::Green},
            {"blue", Keyword::Blue},
            {"plain", Keyword::Plain},
            {"b", Keyword::Bold},
            {"i", Keyword::Italic},
            {"strike", Keyword::Strike},
            {"striked", Keyword::StrikeDouble},
            {"ul", Keyword::Underline},
            {"uldb", Keyword::UnderlineDouble},
            {"uld", Keyword::UnderlineDotted},
            {"ulth", Keyword::UnderlineThick},
            {"ulw", Keyword::UnderlineWords},
            {"uldash", Keyword::UnderlineDash},
            {"uldashd", Keyword::UnderlineDashDot},
            {"uldashdd", Keyword::UnderlineDashDotDot},
            {"ulwave", Keyword::UnderlineWave},
            {"ulnone", Keyword::UnderlineNone},
            {"fs", Keyword::FontSize},
            {"cf", Keyword::Foreground},
            {"cb", Keyword::Background},
            {"chcbpat", Keyword::Background},
            {"highlight", Keyword::Highlight},
            {"super", Keyword::Super},
            {"sub", Keyword::Sub},
            {"nosupersub", Keyword::NoSuperSub},
            {"up", Keyword::Up},
            {"dn", Keyword::Down},
            {"caps", Keyword::Caps},
            {"scaps", Keyword::SmallCaps},
            {"v", Keyword::Hidden},
            {"pard", Keyword::ParagraphDefault},
            {"ql", Keyword::AlignLeft},
            {"qc", Keyword::AlignCentre},
            {"qr", Keyword::AlignRight},
            {"qj", Keyword::AlignJustify},
            {"qd", Keyword::AlignJustify},
            {"li", Keyword::LeftIndent},
            {"lin", Keyword::LeftIndent},
            {"ri", Keyword::RightIndent},
            {"rin", Keyword::RightIndent},
            {"fi", Keyword::FirstIndent},
            {"sb", Keyword::SpaceBefore},
            {"sa", Keyword::SpaceAfter},
            {"sl", Keyword::LineSpacing},
            {"slmult", Keyword::LineMultiple},
            {"intbl", Keyword::InTable},
            {"pagebb", Keyword::PageBreakBefore},
            {"tx", Keyword::TabStop},
            {"tb", Keyword::TabStop},
            {"par", Keyword::Paragraph},
            {"sect", Keyword::Section},
            {"page", Keyword::Page},
            {"line", Keyword::Line},
            {"tab", Keyword::Tab},
            {"cell", Keyword::Cell},
            {"nestcell", Keyword::NestedCell},
            {"row", Keyword::Row},
            {"trowd", Keyword::TableRowDefaults},
            {"cellx", Keyword::CellRightEdge},
            {"emdash", Keyword::EmDash},
            {"endash", Keyword::EnDash},
            {"emspace", Keyword::EmSpace},
            {"enspace", Keyword::EnSpace},
            {"qmspace", Keyword::QuarterEmSpace},
            {"bullet", Keyword::Bullet},
            {"lquote", Keyword::LeftQuote},
            {"rquote", Keyword::RightQuote},
            {"ldblquote", Keyword::LeftDoubleQuote},
            {"rdblquote", Keyword::RightDoubleQuote},
            {"zwj", Keyword::ZeroWidthJoiner},
            {"zwnj", Keyword::ZeroWidthNonJoiner},
            {"zwbo", Keyword::ZeroWidthBreak},
            {"pngblip", Keyword::PngBlip},
            {"jpegblip", Keyword::JpegBlip},
            {"emfblip", Keyword::EmfBlip},
            {"wmetafile", Keyword::WindowsMetafile},
            {"dibitmap", Keyword::Dib},
            {"wbitmap", Keyword::DeviceBitmap},
            {"macpict", Keyword::MacPicture},
            {"picw", Keyword::PictureWidth},
            {"pich", Keyword::PictureHeight},
            {"picwgoal", Keyword::PictureGoalWidth},
            {"pichgoal", Keyword::PictureGoalHeight},
            {"picscalex", Keyword::PictureScaleX},
            {"picscaley", Keyword::PictureScaleY},
        };
        // Destinations whose content is not part of the visible text (document information,
        // style sheet, headers and footers, footnotes, index entries, older list-number
        // definitions, the metafile copy of a picture that is also given as PNG, and the like).
        for (const std::string_view skipped :
             {"stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
              "footerf", "footnote", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "xe", "tc",
              "txe", "rxe", "pn", "nonshppict", "template", "annotation", "atnid", "atnauthor", "objdata",
              "objclass", "objname", "do", "fchars", "lchars", "listtable", "listoverridetable", "revtbl",
              "rsidtbl", "generator", "pgdsctbl", "latentstyles", "themedata", "colorschememapping", "datastore",
              "xmlnstbl", "filetbl", "mmathPr", "userprops", "docvar", "shpinst", "nesttableprops", "bkmkstart",
              "bkmkend", "blipuid", "picprop", "falt", "panose", "fname", "htmltag", "mhtmltag", "formfield",
              "datafield", "pnseclvl", "listpicture", "wgrffmtfilter", "fontemb", "fontfile", "keywords"})
            t.emplace(skipped, Keyword::SkippedDestination);
        // emplace() leaves an existing key alone, so a word listed in both places would keep its
        // own Keyword and not be skipped. To start acting on a skipped destination, give it a row
        // in the first list; its name in the second then has no effect.
        return t;
    }();
    return table;
}

}  // namespace

// The word is matched exactly and with regard to case ("mmathPr" has a capital), so it must come
// without its backslash and without its number: "fs" finds FontSize, but "fs24" is Unknown. An
// empty word is Unknown too. The bytes are needed only during the call, as the result is a plain
// value.
Keyword lookupKeyword(QByteArrayView word)
{
    // The length is passed along because a byte view need not end in a zero; the word may be a
    // slice of the RTF data.
    const auto found = keywords().find(std::string_view(word.data(), std::size_t(word.size())));
    return found == keywords().end() ? Keyword::Unknown : found->second;
}

}  // namespace rtf
