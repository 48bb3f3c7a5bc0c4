#pragma once

#include "widgets/PerUseWindow.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quarvenda {

class JobRunner;
struct BackupContents;

// "Copia di sicurezza e verifica archivi": where the backups go, a backup
// made now, a backup restored, and the integrity check, each listed below
// and printable.
class TfrmBackup : public PerUseWindow {
    Q_OBJECT
public:
    TfrmBackup(const Services& services, QWidget* parent);

    QStringList lines() const;

private:
    void buildIntro();
    // Each builder returns the controls that start work.
    QList<QWidget*> buildFolderSection();
    QList<QWidget*> buildActions();
    QList<QWidget*> buildFoot();
    void btnScegliClick();
    void btnCopiaClick();
    void btnRipristinaClick();
    void btnVerificaClick();
    void btnStampaClick();
    void keepEdited();
    // The backup folder, asked for when none is set yet; empty when none.
    QString backupFolder();
    void showContents(const QString& zip, const BackupContents& contents);
    void showLines(const QStringList& lines);

    QLabel* m_lblCartella;
    QLineEdit* m_txtConserva;
    QListWidget* m_lstRisultato;
    JobRunner* m_jobs;
    QString m_folder;
    int m_keep;
};

} // namespace quarvenda
