// A theme's chest coordinates file (\graphics\<theme>.cor) is edited by hand: any bytes must give
// every chest of the lesson a place the student can click on the map, or the quest could never end.
#include "fuzz_support.h"
#include "platform/text_codec.h"
#include "platform/text_file.h"
#include "quest/chest_placement.h"

#include <cmath>

using fuzzsupport::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QStringList lines = textfile::splitLines(textcodec::decode(fuzzsupport::bytesOf(data, size)));
    for (const QString& line : lines) {
        if (const std::optional<QPointF> offsets = ParseChestCoordinates(line))
            require(std::isfinite(offsets->x()) && std::isfinite(offsets->y()));
    }
    for (const qsizetype sentences : {qsizetype{0}, qsizetype{1}, lines.size(), qsizetype{MaximumChests + 5}}) {
        const QList<QPointF> places = PlaceChests(lines, sentences);
        require(places.size() == std::min<qsizetype>(sentences, MaximumChests));
        for (const QPointF& place : places) {
            require(place.x() >= 0 && place.x() + ChestWidthTwips <= MapWidthTwips);
            require(place.y() >= 0 && place.y() + ChestHeightTwips <= MapHeightTwips);
        }
    }
    return 0;
}
