/*
 * Turns a Qt text document, or the selection of a cursor, into RTF bytes. collectItems() flattens
 * the frames into a list of blocks and tables, and Writer turns each of them into RTF, asking
 * fontIndex() and colorIndex() for numbers as it goes. The font and colour lists are complete only
 * when the whole body exists, so write() puts the header together last. A selection is first
 * copied into a document of its own, along with its pictures, so that both entry points use the
 * same Writer.
 */
#include "platform/rtf_writer.h"

#include "platform/rtf_escape.h"
#include "platform/twips.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <variant>

namespace rtf {
namespace {

constexpr int TextWidthTwips = 9360;  // 6.5 inches: tables whose columns have no fixed width share it

int toTwips(double pixels) { return static_cast<int>(std::lround(pixels * twips::PerPixel)); }

// A resource may be held as an image, a pixmap or encoded file bytes; any other type, or a missing
// resource, gives a null image, which writeImage() leaves out.
QImage imageResource(const QTextDocument& document, const QString& name)
{
    const QVariant value = document.resource(QTextDocument::ImageResource, QUrl(name));
    switch (value.typeId()) {
    case QMetaType::QImage: return value.value<QImage>();
    case QMetaType::QPixmap: return value.value<QPixmap>().toImage();
    case QMetaType::QByteArray: return QImage::fromData(value.toByteArray());
    default: return {};
    }
}

using Item = std::variant<QTextBlock, QTextTable*>;

// The blocks and tables of a frame in order; other frames are read through, and tables inside
// tables become their cells' paragraphs.
void collectItems(QTextFrame::iterator it, bool allowTables, std::vector<Item>& items)
{
    for (; !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            auto* table = qobject_cast<QTextTable*>(child);
            if (table != nullptr && allowTables) {
                items.emplace_back(table);
            } else if (table != nullptr) {
                for (int r = 0; r < table->rows(); ++r) {
                    for (int c = 0; c < table->columns(); ++c) {
                        const QTextTableCell cell = table->cellAt(r, c);
                        // cellAt() returns the same cell for each position it spans, so only the
                        // top-left position is read; a cell over two columns would otherwise give
                        // its text twice.
                        if (cell.row() == r && cell.column() == c)
                            collectItems(cell.begin(), false, items);
                    }
                }
            } else {
                collectItems(child->begin(), allowTables, items);
            }
        } else if (it.currentBlock().isValid()) {
            items.emplace_back(it.currentBlock());
        }
    }
}

class Writer {
public:
    explicit Writer(const QTextDocument& document) : document_(document)
    {
        const QFont font = document.defaultFont();
        defaultFamily_ = font.families().value(0, font.family());
        // A font sized in pixels reports a point size of -1, so 12 points stand in.
        defaultPointSize_ = font.pointSizeF() > 0 ? font.pointSizeF() : 12.0;
        // Registered first so that it gets number 0, the font that \deff0 in the header names.
        fontIndex(defaultFamily_);
    }

    // Fonts and colours are numbered as the content meets them, so the content is written first
    // and the font and colour tables are put before it.
    QByteArray write(bool paragraphMarkAfterLast)
    {
        QByteArray body;
        std::vector<Item> items;
        collectItems(document_.rootFrame()->begin(), true, items);
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (const auto* block = std::get_if<QTextBlock>(&items[i])) {
                writeBlock(body, *block, false);
                // Without the mark after the last block its paragraph stays open. A table needs
                // none, because each of its rows ends with \row.
                if (paragraphMarkAfterLast || i + 1 < items.size())
                    body += "\\par\r\n";
            } else {
                writeTable(body, std::get<QTextTable*>(items[i]));
            }
        }
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n";
        out += "{\\fonttbl";
        for (qsizetype i = 0; i < families_.size(); ++i) {
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
            appendEscaped(out, families_.at(i));
            out += ";}";
        }
        // The bare ';' is entry 0, the automatic colour, so the stored colours start at 1, as
        // colorIndex() counts them.
        out += "}\r\n{\\colortbl;";
        for (const QColor& color : colors_) {
            out += "\\red" + QByteArray::number(color.red()) + "\\green" + QByteArray::number(color.green()) +
                   "\\blue" + QByteArray::number(color.blue()) + ';';
        }
        out += "}\r\n{\\*\\generator Syntavo;}\\viewkind4\r\n";
        out += body;
        out += "}\r\n";
        return out;
    }

private:
    int fontIndex(const QString& family)
    {
        const auto found = fontIndexes_.constFind(family);
        if (found != fontIndexes_.constEnd())
            return *found;
        families_.append(family);
        fontIndexes_.insert(family, int(families_.size() - 1));
        return int(families_.size() - 1);
    }

    int colorIndex(const QColor& color)
    {
        // rgb() leaves out transparency, so two colours that differ only in alpha share one entry.
        const QRgb rgb = color.rgb();
        const auto found = colorIndexes_.constFind(rgb);
        if (found != colorIndexes_.constEnd())
            return *found;
        colors_.append(color);
        colorIndexes_.insert(rgb, int(colors_.size()));  // index 0 is the automatic colour
        return int(colors_.size());
    }

    QByteArray characterProperties(const QTextCharFormat& format)
    {
        // Properties the format does not set come from the document's default font, so text
        // without a size of its own is written at the default size.
        QFont font = format.font().resolve(document_.defaultFont());
        QString family = format.fontFamilies().toStringList().value(0);
        if (family.isEmpty())
            family = defaultFamily_;
        double points = font.pointSizeF();
        // Pixel sizes count at 96 to the inch, so 16 pixels are 16 * 0.75 = 12 points.
        if (points <= 0)
            points = font.pixelSize() > 0 ? font.pixelSize() * 0.75 : defaultPointSize_;
        // \plain clears earlier character formatting, so each result describes its run completely
        // and only attributes that are on need a word. \fs counts half points: 10.5 points become
        // 21.
        QByteArray props = "\\plain\\f" + QByteArray::number(fontIndex(family)) + "\\fs" +
                           QByteArray::number(std::clamp<long>(std::lround(points * 2), 2, 3276));
        if (font.weight() >= QFont::DemiBold)
            props += "\\b";
        if (font.italic())
            props += "\\i";
        if (font.strikeOut())
            props += "\\strike";
        switch (format.underlineStyle()) {
        case QTextCharFormat::NoUnderline:
            // The style can be none while the font itself is underlined, so both are asked.
            if (font.underline())
                props += "\\ul";
            break;
        case QTextCharFormat::DashUnderline: props += "\\uldash"; break;
        case QTextCharFormat::DotLine: props += "\\uld"; break;
        case QTextCharFormat::DashDotLine: props += "\\uldashd"; break;
        case QTextCharFormat::DashDotDotLine: props += "\\uldashdd"; break;
        case QTextCharFormat::WaveUnderline: props += "\\ulwave"; break;
        default: props += "\\ul"; break;
        }
        switch (format.verticalAlignment()) {
        case QTextCharFormat::AlignSuperScript: props += "\\super"; break;
        case QTextCharFormat::AlignSubScript: props += "\\sub"; break;
        default: break;
        }
        if (font.capitalization() == QFont::AllUppercase)
            props += "\\caps";
        else if (font.capitalization() == QFont::SmallCaps)
            props += "\\scaps";
        if (format.foreground().style() != Qt::NoBrush)
            props += "\\cf" + QByteArray::number(colorIndex(format.foreground().color()));
        if (format.background().style() != Qt::NoBrush)
            props += "\\highlight" + QByteArray::number(colorIndex(format.background().color()));
        // The space ends the last control word, so that text after it is not read as part of that
        // word.
        return props + ' ';
    }

    static QByteArray paragraphProperties(const QTextBlockFormat& format)
    {
        QByteArray props;
        const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
        if (alignment & Qt::AlignHCenter)
            props += "\\qc";
        else if (alignment & Qt::AlignJustify)
            props += "\\qj";
        else if (alignment & (Qt::AlignRight | Qt::AlignTrailing))
            props += format.layoutDirection() == Qt::RightToLeft ? "\\ql" : "\\qr";
        else
            props += "\\ql";
        const auto length = [&props](const char* word, double pixels) {
            // \pard has already reset these lengths to zero, so a zero needs no word.
            if (pixels != 0)
                props += word + QByteArray::number(toTwips(pixels));
        };
        length("\\li", format.leftMargin());
        length("\\ri", format.rightMargin());
        length("\\fi", format.textIndent());
        length("\\sb", format.topMargin());
        length("\\sa", format.bottomMargin());
        switch (format.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            // 100 percent is the default and is left out; 150 percent gives 150 * 2.4 = 360, in
            // 240ths of a single line.
            if (format.lineHeight() != 100)
                props += "\\sl" + QByteArray::number(std::lround(format.lineHeight() * 2.4)) + "\\slmult1";
            break;
        case QTextBlockFormat::MinimumHeight:
            props += "\\sl" + QByteArray::number(toTwips(format.lineHeight())) + "\\slmult0";
            break;
        case QTextBlockFormat::FixedHeight:
            // The minus sign marks an exact height; the same number without it would be read as a
            // minimum.
            props += "\\sl-" + QByteArray::number(toTwips(format.lineHeight())) + "\\slmult0";
            break;
        default: break;
        }
        if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            props += "\\pagebb";
        for (const QTextOption::Tab& tab : format.tabPositions())
            props += "\\tx" + QByteArray::number(toTwips(tab.position));
        return props;
    }

    void writeBlock(QByteArray& out, const QTextBlock& block, bool inTable)
    {
        // \pard drops what the previous paragraph set, so properties do not carry over from block
        // to block. \intbl has to come after it, because \pard clears the table flag too.
        out += "\\pard";
        if (inTable)
            out += "\\intbl";
        out += paragraphProperties(block.blockFormat());
        QByteArray current;
        bool empty = true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            const QByteArray props = characterProperties(format);
            empty = false;
            // current is not updated for a link: closing the link's group brings back the
            // formatting from before it, which current still describes.
            if (format.isAnchor() && !format.anchorHref().isEmpty() && !format.isImageFormat()) {
                writeLink(out, format.anchorHref(), props, fragment.text());
                continue;  // the link's formatting ends with its group
            }
            // Qt also splits runs on differences that have no RTF word here, so equal properties
            // are not repeated. The first run outside a link differs from the empty current and is
            // written in full.
            if (props != current) {
                out += props;
                current = props;
            }
            if (format.isImageFormat()) {
                // Neighbouring pictures with the same format share one fragment with one character
                // for each, so the fragment's length is the number of pictures.
                for (qsizetype i = 0; i < fragment.text().size(); ++i)
                    writeImage(out, format.toImageFormat());
            } else {
                appendEscaped(out, fragment.text());
            }
        }
        if (empty)
            out += characterProperties(block.charFormat());  // an empty line keeps its size
    }

    // A hyperlink is a field whose result is the text shown.
    static void writeLink(QByteArray& out, const QString& href, const QByteArray& props, const QString& text)
    {
        out += "{\\field{\\*\\fldinst {HYPERLINK \"";
        // A quote inside the address would end the quoted field argument early, so quotes are
        // removed.
        appendEscaped(out, QString(href).remove(QLatin1Char('"')));
        out += "\"}}{\\fldrslt {" + props;
        appendEscaped(out, text);
        out += "}}}";
    }

    void writeImage(QByteArray& out, const QTextImageFormat& format)
    {
        const QImage image = imageResource(document_, format.name());
        if (image.isNull())
            return;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // A display size set in the document wins over the image's own. \picw and \pich keep the
        // pixel size, while the goal words carry the display size in twips.
        const double width = format.width() > 0 ? format.width() : image.width();
        const double height = format.height() > 0 ? format.height() : image.height();
        out += "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" +
               QByteArray::number(image.height()) + "\\picwgoal" + QByteArray::number(toTwips(width)) +
               "\\pichgoal" + QByteArray::number(toTwips(height)) + "\r\n";
        const QByteArray hex = png.toHex();
        // 128 digits are 64 bytes a line: a picture of 200 bytes gives three full lines and one of
        // 16 digits.
        for (qsizetype i = 0; i < hex.size(); i += 128)
            out += hex.mid(i, 128) + "\r\n";
        out += '}';
    }

    // Gives the right edge of each column, measured from the left of the table, not its width.
    // Three columns without constraints get 9360 / 3 = 3120 each, so the edges are 3120, 6240 and
    // 9360.
    std::vector<int> columnEdges(const QTextTable* table) const
    {
        const QList<QTextLength> constraints = table->format().columnWidthConstraints();
        const int columns = table->columns();
        std::vector<int> edges;
        int edge = 0;
        for (int c = 0; c < columns; ++c) {
            int width = TextWidthTwips / columns;
            if (c < constraints.size()) {
                const QTextLength& length = constraints.at(c);
                // A percentage counts of the full text width, so 25 percent is 2340 twips. A
                // variable length keeps the equal share.
                if (length.type() == QTextLength::FixedLength)
                    width = toTwips(length.rawValue());
                else if (length.type() == QTextLength::PercentageLength)
                    width = static_cast<int>(std::lround(length.rawValue() * TextWidthTwips / 100.0));
            }
            // The floor of 15 twips keeps the edges rising even for a column of zero width.
            edge += std::max(width, 15);
            edges.push_back(edge);
        }
        return edges;
    }

    void writeTable(QByteArray& out, QTextTable* table)
    {
        const std::vector<int> edges = columnEdges(table);
        const bool borders = table->format().border() > 0;
        // Each row is written in two passes: first the definitions of its cells with their edges,
        // then the contents, with one \cell for each \cellx.
        for (int r = 0; r < table->rows(); ++r) {
            out += "\\trowd\\trgaph108\\trleft0";
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                // cellAt() gives the owner of a spanned position, so a different column or row
                // means that the position is covered. A cell over two rows and two columns gives
                // \clmgf\clvmgf and \clmrg\clvmgf, then \clmgf\clvmrg and \clmrg\clvmrg in the
                // next row.
                if (cell.column() != c)
                    out += "\\clmrg";
                else if (cell.columnSpan() > 1)
                    out += "\\clmgf";
                if (cell.row() != r)
                    out += "\\clvmrg";
                else if (cell.rowSpan() > 1)
                    out += "\\clvmgf";
                if (borders)
                    out += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                           "\\clbrdrr\\brdrs\\brdrw10";
                out += "\\cellx" + QByteArray::number(edges[std::size_t(c)]);
            }
            out += "\r\n";
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                std::vector<Item> items;
                if (cell.row() == r && cell.column() == c)
                    collectItems(cell.begin(), false, items);
                // A covered position has no text of its own but still needs its \cell, or later
                // cells in the row would move one column to the left.
                if (items.empty())
                    out += "\\pard\\intbl\\plain ";
                for (std::size_t i = 0; i < items.size(); ++i) {
                    // With tables not allowed, collectItems() adds only blocks, so this get cannot
                    // meet a table. The last block needs no \par because \cell ends it.
                    writeBlock(out, std::get<QTextBlock>(items[i]), true);
                    if (i + 1 < items.size())
                        out += "\\par\r\n";
                }
                out += "\\cell\r\n";
            }
            out += "\\row\r\n";
        }
    }

    const QTextDocument& document_;
    QString defaultFamily_;
    double defaultPointSize_ = 12;
    QStringList families_;
    QHash<QString, int> fontIndexes_;
    QList<QColor> colors_;
    QHash<QRgb, int> colorIndexes_;
};

}  // namespace

QByteArray writeDocument(const QTextDocument& document) { return Writer(document).write(true); }

QByteArray writeSelection(const QTextCursor& cursor)
{
    QTextDocument copy;
    // The default font is not part of a selection, so it is copied first; otherwise text without
    // its own font would take the new document's default.
    if (cursor.document() != nullptr)
        copy.setDefaultFont(cursor.document()->defaultFont());
    QTextCursor(&copy).insertFragment(cursor.selection());
    if (cursor.document() != nullptr) {
        for (QTextBlock block = copy.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (!format.isImageFormat())
                    continue;
                // Writer looks pictures up by name in the document it is given, so each picture is
                // taken from the source document and registered in the copy under the same name.
                const QString name = format.toImageFormat().name();
                copy.addResource(QTextDocument::ImageResource, QUrl(name), imageResource(*cursor.document(), name));
            }
        }
    }
    return Writer(copy).write(false);
}

}  // namespace rtf
