#include "displaysettings.h"

#include <cstring>

void setDeviceName(char (&field)[32], const QByteArray &name)
{
    std::memset(field, 0, sizeof field);
    std::memcpy(field, name.constData(), std::min<size_t>(size_t(name.size()), sizeof field - 1));
}
