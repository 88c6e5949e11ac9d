/*
 * Turns the layouts' font names and point sizes into Qt fonts and back, with sizes held in pixels
 * at four pixels for every three points.
 */
#include "fonts.h"
#include "units.h"

namespace forms {

void installFontSubstitutions()
{
    // Qt tries the substitute when the named family is not installed.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}

QFont layoutFont(const QString &family, double points, bool bold, bool italic, bool underline, bool strikeOut)
{
    QFont font(family);
    // Pixels from points: 8.25 pt gives 11 px, and 10 pt gives 13.33, rounded to 13.
    font.setPixelSize(int(roundHalfEven(points * 4.0 / 3.0)));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

double fontPoints(const QFont &font)
{
    // A font set in points has no pixel size, so its point size is returned as it stands.
    if (font.pixelSize() > 0)
        return font.pixelSize() * 3.0 / 4.0;
    return font.pointSizeF();
}

} // namespace forms
