// The piano window's stored layout: the loudness scroll bar and the
// seventeen keys, white ones behind the black ones, and the computer key of
// each.
#include "frmpiano.h"
#include "graphicalcheckbox.h"
#include "vscrollbar.h"

#include "forms/fonts.h"


namespace {

int px(int twips)
{
    return twips / forms::TwipsPerPixel;
}

} // namespace

const std::array<frmPiano::KeyInfo, frmPiano::KeyCount> frmPiano::Keys = {{
    {"Z", false, 360, 'Z'},  {"S", true, 720, 'S'},   {"X", false, 840, 'X'},  {"D", true, 1200, 'D'},
    {"C", false, 1320, 'C'}, {"V", false, 1800, 'V'}, {"G", true, 2160, 'G'},  {"B", false, 2280, 'B'},
    {"H", true, 2640, 'H'},  {"N", false, 2760, 'N'}, {"J", true, 3120, 'J'},  {"M", false, 3240, 'M'},
    {",", false, 3720, 188}, {"L", true, 4080, 'L'},  {".", false, 4200, 190}, {";", true, 4560, 186},
    {"/", false, 4680, 191},
}};

void frmPiano::buildLayout()
{
    setWindowTitle(QStringLiteral("Musical Piano"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setIconFile(QStringLiteral(":/forms/piano/icon.svg"));
    setBackColor(0x8000000B);
    setFont(forms::layoutFont(QStringLiteral("MS Sans Serif"), 8.25));
    setClientSize(px(5175), px(2190));

    m_vol = new VScrollBar(this);
    m_vol->setGeometry(px(0), px(0), px(375), px(2175));
    m_vol->setSmallChange(1);
    m_vol->setLargeChange(1);

    for (bool black : {false, true}) {
        for (int i = 0; i < KeyCount; ++i) {
            const KeyInfo &k = Keys[size_t(i)];
            if (k.black != black)
                continue;
            auto *box = new GraphicalCheckBox(this);
            box->setObjectName(QStringLiteral("key(%1)").arg(i));
            box->setCaption(QString::fromLatin1(k.caption));
            if (black) {
                box->setGeometry(px(k.left), 0, px(255), px(1335));
                box->setBackColor(0x80000007);
                box->setForeColor(0x8000000E);
            } else {
                box->setGeometry(px(k.left), 0, px(495), px(2175));
                box->setBackColor(0x80000009);
            }
            m_key[i] = box;
        }
    }

    // Tab order: the scroll bar, the white keys, then the black keys, each
    // from left to right; creation order already puts the black keys in front.
    QWidget *previous = m_vol;
    for (bool black : {false, true}) {
        for (int i = 0; i < KeyCount; ++i) {
            if (Keys[size_t(i)].black == black) {
                setTabOrder(previous, m_key[i]);
                previous = m_key[i];
            }
        }
    }
    m_vol->setFocus();
}
