#include "RecordListWindow.h"

#include "AreaStrip.h"
#include "FormKit.h"
#include "KeyRules.h"
#include "ListReport.h"
#include "Palette.h"
#include "Printing.h"
#include "common/Dates.h"
#include "common/RecordFile.h"
#include "common/RecordLines.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>

namespace quarvenda {

RecordListWindow::RecordListWindow(const QString& name, const QString& caption,
                                   const ListLook& look, const Services& services, QWidget* parent)
    : PerUseWindow(name, caption, QSize(862, 560), {palette::kDeepBlue, palette::kSkyLight},
                   services, parent),
      m_look(look) {
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("panContainer"));
    m_panel->setGeometry(14, 15, 833, 529);
    m_panel->setAttribute(Qt::WA_StyledBackground);
    palette::setRoundedBackground(m_panel, palette::kPanel, 8);
    auto* strip = new AreaStrip(QStringLiteral("imgTitolo"), look.area, m_panel);
    strip->setGeometry(0, 0, 833, 50);

    const QFont hintFont(QStringLiteral("Verdana"), 9);
    addLabel(m_panel, QStringLiteral("lblIstruzioni1"),
             QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in "
                            "elenco da cercare e premere il pulsante Trova."),
             QRect(12, 56, 810, 18), hintFont);
    addLabel(m_panel, QStringLiteral("lblIstruzioni2"),
             QStringLiteral("Per spostarsi sulla voce successiva contenente la stessa chiave di "
                            "ricerca, fare di nuovo clic su Trova."),
             QRect(12, 74, 810, 18), hintFont);
    m_txtTrova = addEdit(m_panel, QStringLiteral("txtTrova"), 32767, QRect(12, 96, 640, 30),
                         verdanaBold(12));
    auto* trova = addButton(m_panel, QStringLiteral("btnTrova"), QStringLiteral("Trova"),
                            QRect(662, 96, 159, 30));
    if (look.findReturn == ListLook::ReturnMovesToTrova)
        ReturnChain::link(m_txtTrova, trova);
    else
        m_txtTrova->installEventFilter(this);

    m_model = new RecordListModel(look.order, look.points, this);
    m_list = new QListView(m_panel);
    m_list->setObjectName(QStringLiteral("lstRecords"));
    m_list->setGeometry(12, 134, 809, 320);
    m_list->setUniformItemSizes(true);
    m_list->setModel(m_model);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->viewport()->installEventFilter(this);

    auto* hint = addLabel(m_panel, QStringLiteral("lblDoppioClic"),
                          QStringLiteral("Per richiamare i dati di una scheda, selezionarla con un "
                                         "doppio clic."),
                          QRect(12, 458, 810, 20), verdanaBold(9));
    palette::setTextColor(hint, palette::kCrimson);
    hint->setVisible(look.choose == ListLook::DoubleClickChooses);

    auto* chiudi = addButton(m_panel, QString::fromLatin1(look.closeName),
                             QString::fromUtf8(look.closeText), QRect(12, 486, 140, 32));
    auto* stampa = addButton(m_panel, QStringLiteral("btnStampa"),
                             QString::fromUtf8(look.printText), QRect(681, 486, 140, 32));
    if (look.count == ListLook::WithCount) {
        m_lblTrovate = addLabel(m_panel, QStringLiteral("lblTrovate"),
                                QStringLiteral("Il presente elenco contiene 0 schede."),
                                QRect(160, 486, 513, 32), verdanaBold(10), Qt::AlignCenter);
        palette::setTextColor(m_lblTrovate, palette::kDarkCyan);
    }
    connect(trova, &QPushButton::clicked, this, &RecordListWindow::btnTrovaClick);
    connect(stampa, &QPushButton::clicked, this, &RecordListWindow::printReport);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
}

QString RecordListWindow::selectedLine() const {
    const QModelIndex current = m_list->currentIndex();
    return current.isValid() ? m_model->lines().at(current.row()) : QString();
}

void RecordListWindow::setLines(QStringList lines) {
    m_model->setLines(std::move(lines));
}

void RecordListWindow::setCount(int count) {
    if (m_lblTrovate)
        m_lblTrovate->setText(
            QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(count));
}

void RecordListWindow::showEvent(QShowEvent* event) {
    PerUseWindow::showEvent(event);
    m_lastSearch.clear();
    m_txtTrova->clear();
}

void RecordListWindow::done(int result) {
    m_model->clear();
    PerUseWindow::done(result);
}

bool RecordListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txtTrova && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        m_look.choose == ListLook::DoubleClickChooses) {
        const QModelIndex at =
            m_list->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (at.isValid())
            m_list->setCurrentIndex(at);
        chooseLine();
        return true;
    }
    return PerUseWindow::eventFilter(watched, event);
}

void RecordListWindow::chooseLine() {
    const QString line = selectedLine();
    // Any failure, an empty list included, just closes the window.
    if (!line.isEmpty()) {
        try {
            handBack(line);
        } catch (const IoError&) {
        }
    }
    accept();
}

void RecordListWindow::btnTrovaClick() {
    const QModelIndex current = m_list->currentIndex();
    const QuickFindStep step = quickFind(m_model->lines(), current.isValid() ? current.row() : -1,
                                         m_txtTrova->text(), m_lastSearch);
    if (step.emptyList) {
        m_services.messages->plain(this, kQuickFindEmpty);
        return;
    }
    if (step.select >= 0) {
        const QModelIndex index = m_model->index(step.select);
        m_list->setCurrentIndex(index);
        m_list->scrollTo(index);
    }
}

void RecordListWindow::printReport() {
    const PageDocument report =
        listReport(reportTitle(), m_model->lines(), dateText(m_services.clock->today()));
    printOrWarn(m_services, this, report);
}

} // namespace quarvenda
