#pragma once

#include "widgets/Services.h"

#include <QDialog>

namespace quarvenda {

extern const QString kMakerEmail;

// The information window: the product logo and a link that starts an e-mail
// to the maker.
class TfrmInfo : public QDialog {
    Q_OBJECT
public:
    TfrmInfo(const Services& services, QWidget* parent);
};

// The credits window: the maker's picture and a link to the maker's site.
class TfrmSplash : public QDialog {
    Q_OBJECT
public:
    TfrmSplash(const Services& services, QWidget* parent);
};

} // namespace quarvenda
