/*
 * Checks that pictures loaded from disk are kept after decoding, read again when their file
 * changes, and empty when the file is missing or broken. The tests make their own JPEG files and
 * use the pixmap's cache key to tell a kept picture from a newly decoded one.
 */
#include "platform/pictures.h"

#include "support/temp_program_folder.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

QByteArray jpeg(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// The full-screen and map pictures one quest shows, from the main menu to the exercise.
const struct {
    const char* file;
    QSize size;
} QuestPictures[] = {
    {"titlescreen.jpg", {1920, 1026}}, {"stvbackground.jpg", {1920, 1080}}, {"jungle.jpg", {1154, 746}},
    {"jungleback.jpg", {1084, 882}},   {"colorback.jpg", {1192, 900}},
};

TEST(Pictures, EveryPictureOfAQuestIsDecodedOnce)
{
    TempProgramFolder dir;
    for (const auto& picture : QuestPictures)
        dir.write(QStringLiteral("graphics/") + QLatin1String(picture.file), jpeg(picture.size, Qt::darkGreen));
    const auto load = [&](const char* file) { return pictures::load(dir.path(QStringLiteral("graphics/") + QLatin1String(file))); };

    QList<qint64> firstKeys;
    for (const auto& picture : QuestPictures) {
        // This copy is gone at the end of each turn, so afterwards only the loader can still be
        // holding the picture.
        const QPixmap decoded = load(picture.file);
        ASSERT_EQ(decoded.size(), picture.size) << picture.file;
        firstKeys << decoded.cacheKey();
    }
    // Back to the first screens: the same decoded pictures, not new ones.
    for (qsizetype i = 0; i < firstKeys.size(); ++i)
        EXPECT_EQ(load(QuestPictures[i].file).cacheKey(), firstKeys[i]) << QuestPictures[i].file << " was decoded again";
}

TEST(Pictures, AReplacedFileIsReadAgain)
{
    TempProgramFolder dir;
    const QString path = dir.path(QStringLiteral("chest.jpg"));
    dir.write(QStringLiteral("chest.jpg"), jpeg({40, 30}, Qt::red));
    ASSERT_EQ(pictures::load(path).size(), QSize(40, 30));
    // The new picture has another size, so the size alone shows which version of the file was
    // loaded for the same path.
    dir.write(QStringLiteral("chest.jpg"), jpeg({64, 48}, Qt::blue));
    EXPECT_EQ(pictures::load(path).size(), QSize(64, 48));
}

TEST(Pictures, AMissingOrBrokenFileGivesAnEmptyPicture)
{
    TempProgramFolder dir;
    dir.write(QStringLiteral("broken.jpg"), "not a picture");
    EXPECT_TRUE(pictures::load(dir.path(QStringLiteral("missing.jpg"))).isNull());
    EXPECT_TRUE(pictures::load(dir.path(QStringLiteral("broken.jpg"))).isNull());
}

}  // namespace
