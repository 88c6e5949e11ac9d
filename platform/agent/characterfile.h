#pragma once
// A character file: a layered SVG drawing with the character's voice, its
// layers (named groups moved about pivots, some shown only in a given state
// such as "mouth=open") and its animations as timed poses. The format is
// described in docs/characters.md.
#include "speech/speech.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>
#include <memory>

class QSvgRenderer;

namespace agent {

struct Move
{
    double rotate = 0, dx = 0, dy = 0, scale = 1;
    bool operator==(const Move &) const = default;
};

// How the character looks at one moment.
struct Look
{
    QHash<QString, Move> moves; // by layer; "all" moves the whole figure
    QString mouth = QStringLiteral("closed");
    QString eyes = QStringLiteral("open");
    QString prop; // a prop layer shown, or none
    bool operator==(const Look &) const = default;
};

struct Pose
{
    int ms = 0;   // time to move from the previous pose to this one
    int hold = 0; // time this pose is then held
    QString mouth, eyes, prop;
    QHash<QString, Move> moves;
};

struct Animation
{
    QString name;
    QList<Pose> poses;
    int durationMs() const;
    // The look at time t (ms) of the animation started from `from`.
    Look lookAt(const Look &from, int t) const;
};

struct Layer
{
    QString id;
    QPointF pivot;
    QString parent;
    QString whenKey, whenValue;
};

class CharacterFile
{
public:
    // The largest file load() reads: far above any drawing of a character
    // (ours are about 15 KB) and quick to parse.
    static constexpr qint64 FileCap = qint64(4) << 20;

    // Reads and parses a character file; raises a run-time error when the
    // path names no ordinary file, the file cannot be read, is larger than
    // FileCap or is not a character file.
    static std::shared_ptr<CharacterFile> load(const QString &path);
    // Parses the text of a character file; throws with what is wrong.
    static std::shared_ptr<CharacterFile> parse(const QByteArray &text, const QString &name);

    ~CharacterFile();

    const QString &name() const { return m_name; }
    const SpeechVoice &voice() const { return m_voice; }
    // The window size: the drawing plus room above it for jumps.
    QSize frameSize() const;
    // The animation of that name, matched without regard to case.
    const Animation *animation(const QString &name) const;

    QImage render(const Look &look) const;

private:
    CharacterFile() = default;

    QString m_name;
    SpeechVoice m_voice;
    QSize m_size;
    QList<Layer> m_layers;
    QHash<QString, Animation> m_animations; // by lower-case name
    std::unique_ptr<QSvgRenderer> m_svg;
};

// Thrown by parse().
struct CharacterFormatError
{
    QString reason;
};

} // namespace agent
