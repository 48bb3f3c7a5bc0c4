#pragma once

#include <QColor>
#include <QString>

class QWidget;

// The colours every window shares, named once.
namespace quarvenda::palette {

inline const QColor kNavy{0x24, 0x49, 0x7a};         // headers, the status line's foot
inline const QColor kSteel{0x3b, 0x6e, 0xa8};        // the status line's top
inline const QColor kBlue{0x5d, 0x8f, 0xd0};         // separators and bands
inline const QColor kDeepBlue{0x2c, 0x62, 0xa8};     // per-use windows' sky
inline const QColor kSkyLight{0xdf, 0xe9, 0xf5};     // gradients' light end
inline const QColor kSkyDark{0x7d, 0x9c, 0xc4};      // resident windows' foot
inline const QColor kPanel{0xf2, 0xf5, 0xf9};        // panels
inline const QColor kBorder{0x9f, 0xb4, 0xd0};       // sections' frame
inline const QColor kCaption{0x24, 0x38, 0x4f};      // captions under pictures
inline const QColor kCheckPanel{0xe6, 0xe6, 0xe6};   // the code checks' panel
inline const QColor kMidnightBlue{0x19, 0x19, 0x70}; // the code checks' sky
inline const QColor kSlateGrey{0x70, 0x80, 0x90};    // the list report's bands
inline const QColor kCrimson{0xdc, 0x14, 0x3c};
inline const QColor kDarkCyan{0x00, 0x8b, 0x8b};
inline const QColor kDarkBlue{0x00, 0x00, 0x8b};
inline const QColor kOrange{0xff, 0xa5, 0x00};
inline const QColor kRed{0xff, 0x00, 0x00};
inline const QColor kFocus{0xe8, 0x9a, 0x0c}; // a focused button's frame
// The printed cards.
inline const QColor kLightSteelBlue{0xb0, 0xc4, 0xde};
inline const QColor kGold{0xff, 0xd7, 0x00};
inline const QColor kTeal{0x00, 0x80, 0x80};
inline const QColor kDarkOrange{0xff, 0x8c, 0x00};
inline const QColor kRoyalBlue{0x41, 0x69, 0xe1}; // title bars of the folder windows

// Text colour of a label through its palette.
void setTextColor(QWidget* widget, const QColor& color);
// A rounded box of that colour behind the widget (named, so its children keep their look).
void setRoundedBackground(QWidget* widget, const QColor& color, int radius,
                          const QColor& border = Qt::transparent);
// "#rrggbb", for the few style sheets that need a colour.
QString css(const QColor& color);

} // namespace quarvenda::palette
