#pragma once

#include "Verdicts.h"
#include "common/Text.h"
#include "widgets/Services.h"

#include <QDialog>

#include <functional>

class QLineEdit;

namespace quarvenda {

// The shape shared by the four code checks: an instruction, one edit, a
// "Controlla" button that shows a verdict, and "Chiudi".
class CodeCheckWindow : public QDialog {
    Q_OBJECT
public:
    struct Design {
        const char* name;
        const char* caption;
        QSize client;
        const char* instruction;
        const char* edit;
        int maxLength;
        bool digitsOnly;
        bool normaliseOnRelease;
        std::function<Verdict(const QString&)> judge;
    };

    CodeCheckWindow(const Design& design, const Services& services, QWidget* parent);

    // The opener puts the code in before showing the window.
    void setEntry(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void btnControllaClick();

    const Services& m_services;
    std::function<Verdict(const QString&)> m_judge;
    QLineEdit* m_edit;
};

class TfrmCodFisc : public CodeCheckWindow {
    Q_OBJECT
public:
    TfrmCodFisc(const Services& services, QWidget* parent);
};

class TfrmPartitaIva : public CodeCheckWindow {
    Q_OBJECT
public:
    TfrmPartitaIva(const Services& services, QWidget* parent);
};

class TfrmCarta : public CodeCheckWindow {
    Q_OBJECT
public:
    TfrmCarta(const Services& services, QWidget* parent);
};

class TfrmIban : public CodeCheckWindow {
    Q_OBJECT
public:
    TfrmIban(const Services& services, QWidget* parent);
};

// Opens a check window with the trimmed text in its edit; returns when it has closed.
template <class Window>
void openCheck(const Services& services, QWidget* opener, const QString& text) {
    Window window(services, opener);
    window.setEntry(trimText(text));
    window.exec();
}

// Opens the tax code check, or the VAT number check for an all-digit code,
// with the trimmed code in its edit; returns when the window has closed.
void openTaxCodeCheck(const Services& services, QWidget* opener, const QString& code);

} // namespace quarvenda
