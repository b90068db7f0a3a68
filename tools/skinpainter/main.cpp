/*
 * Keeps the list of picture families, which each family's RegisterFamily object fills as the
 * program starts, and runs them. main sets the offscreen platform, takes the skin folder and
 * optional family names, then calls the paint function of each chosen family in registration
 * order. Canvas, Save and the two font helpers serve those paint functions.
 */
#include "Painter.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QTextStream>

#include <vector>

namespace {
std::vector<PictureFamily>& families()
{
    // A function-local static exists by the first call, so RegisterFamily objects in other files
    // can append to it whatever their initialization order.
    static std::vector<PictureFamily> all;
    return all;
}
}  // namespace

RegisterFamily::RegisterFamily(const char* name, std::function<void(const QDir&)> paint)
{
    families().push_back({name, std::move(paint)});
}

QFont Fonts::Sans(double pixelSize, bool bold)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(qRound(pixelSize));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

QFont Fonts::Chinese(double pixelSize, bool bold)
{
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(qRound(pixelSize));
    f.setBold(bold);
    return f;
}

void Save(const QImage& image, const QDir& skin, const QString& relativePath)
{
    const QString path = skin.filePath(relativePath);
    // Creates subfolders such as C_Button first, or saving there would fail.
    QDir().mkpath(QFileInfo(path).path());
    if (!image.save(path, "PNG"))
        qFatal("cannot write %s", qPrintable(path));
}

QImage Canvas(int width, int height, const QColor& fill)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

int main(int argc, char** argv)
{
    // Must be set before QGuiApplication is constructed, so painting needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: qvn-skinpainter <skin folder> [family ...]\nfamilies:";
        for (const PictureFamily& f : families())
            QTextStream(stderr) << ' ' << f.name;
        QTextStream(stderr) << '\n';
        return 2;
    }
    const QDir skin(args.at(1));
    const QStringList wanted = args.mid(2);
    for (const PictureFamily& f : families())
        if (wanted.isEmpty() || wanted.contains(QString::fromLatin1(f.name)))
            f.paint(skin);
    return 0;
}
