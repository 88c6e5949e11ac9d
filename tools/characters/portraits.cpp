// Renders the character-button pictures of the main window from the
// character files, each on its button's background colour:
//     portraits CHARACTER_DIR OUTPUT_DIR
// The output is committed; after changing a character run
//     cmake --build build --target portraits
//     build/tools/portraits resources/characters resources/forms/mainform
// With --sheet FILE.png it instead draws every character at rest and in the
// middle of each animation, for looking them over.
#include "agent/characterfile.h"
#include "headless.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>

namespace {

struct Portrait
{
    const char *file;
    const char *png;
    QSize size;
    QColor background;
    int buttonWidth; // the button that shows it, in pixels
    int faceTop;     // top of the face in the character's own drawing
};

const Portrait portraits[] = {
    {"Genie.acs", "char_genie.png", {73, 127}, QColor(255, 0, 255), 73, 75},
    {"E-Man.acs", "char_eman.png", {84, 134}, QColor(192, 192, 192), 81, 66},
    {"Merlin.acs", "char_merlin.png", {80, 122}, QColor(0, 255, 255), 73, 82},
    {"Santa.acs", "char_santa.png", {105, 148}, QColor(0, 0, 0), 73, 90},
    {"ozzar.acs", "char_ozzar.png", {86, 132}, QColor(255, 192, 203), 81, 86},
    {"peedy.acs", "char_peedy.png", {72, 103}, QColor(0, 255, 255), 73, 62},
};

// The button draws the picture 5 pixels in and 1 down and shows its top
// 56 rows: the face goes there, centred in what the button shows.
constexpr int kImageX = 5;
constexpr double kScale = 0.47;

} // namespace

int main(int argc, char *argv[])
{
    headless::useOffscreenPlatform();
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString sheet;
    if (args.size() >= 2 && args[0] == QStringLiteral("--sheet")) {
        sheet = args[1];
        args = args.mid(2);
    }
    if (args.size() != (sheet.isEmpty() ? 2 : 1)) {
        qWarning("usage: portraits CHARACTER_DIR OUTPUT_DIR | portraits --sheet FILE.png CHARACTER_DIR");
        return 2;
    }
    const QDir in(args[0]);

    if (!sheet.isEmpty()) {
        const QStringList names = {QStringLiteral("Greet"), QStringLiteral("Surprised"), QStringLiteral("Announce"),
                                   QStringLiteral("Congratulate"), QStringLiteral("Decline"), QStringLiteral("Read")};
        QImage out(200 * (names.size() + 2), 264 * 6, QImage::Format_ARGB32);
        out.fill(QColor(70, 110, 160));
        QPainter p(&out);
        int row = 0;
        for (const Portrait &pt : portraits) {
            auto c = agent::CharacterFile::load(in.filePath(QString::fromLatin1(pt.file)));
            p.drawImage(0, row * 264, c->render({}));
            agent::Look talking;
            talking.mouth = QStringLiteral("open");
            p.drawImage(200, row * 264, c->render(talking));
            for (int i = 0; i < names.size(); ++i) {
                const agent::Animation *a = c->animation(names[i]);
                p.drawImage(200 * (i + 2), row * 264, c->render(a->lookAt({}, a->poses.first().ms + 40)));
            }
            ++row;
        }
        return out.save(sheet) ? 0 : 1;
    }

    const QDir outDir(args[1]);
    for (const Portrait &pt : portraits) {
        auto c = agent::CharacterFile::load(in.filePath(QString::fromLatin1(pt.file)));
        const QImage full = c->render({});
        const QImage scaled = full.scaled(full.size() * kScale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QImage out(pt.size, QImage::Format_RGB32);
        out.fill(pt.background);
        QPainter p(&out);
        const int visibleCentre = (pt.buttonWidth - kImageX) / 2;
        const int top = int((pt.faceTop - 18) * kScale);
        p.drawImage(visibleCentre - scaled.width() / 2, -top, scaled);
        p.end();
        if (!out.save(outDir.filePath(QString::fromLatin1(pt.png))))
            return 1;
    }
    return 0;
}
