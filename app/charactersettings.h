#pragma once
// Where the chosen character and its position are remembered between runs.
#include <QString>

namespace characterSettings {
inline const QString App = QStringLiteral("Quenby");
inline const QString Section = QStringLiteral("Merlin");
inline const QString Name = QStringLiteral("Name");
inline const QString Top = QStringLiteral("Top");
inline const QString Left = QStringLiteral("Left");
// The character loaded when none was chosen, or the chosen one failed.
inline const QString DefaultFile = QStringLiteral("Merlin.acs");
} // namespace characterSettings
