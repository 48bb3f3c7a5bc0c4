// A bare Qt window of the login window's size: what the program's start-up
// is measured against. Says "first paint" once its paint is on the screen.
// With "--text" it shows one line of text, as any window that says something
// does: the fonts are then found and drawn too.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {
class Bare : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        if (std::exchange(m_painted, true))
            return;
        QTimer::singleShot(0, this, [] {
            std::fputs("first paint\n", stderr);
            std::fflush(stderr);
        });
    }

private:
    bool m_painted = false;
};
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Bare window;
    window.setWindowTitle(QStringLiteral("Quarvenda - Autenticazione"));
    window.resize(520, 400);
    if (app.arguments().contains(QStringLiteral("--text"))) {
        auto* line = new QLabel(QStringLiteral("Immettere la password e premere OK."), &window);
        line->setGeometry(20, 180, 480, 24);
    }
    window.show();
    return app.exec();
}
