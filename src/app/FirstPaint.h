#pragma once

#include <QObject>

#include <functional>

class QCoreApplication;

namespace quarvenda {

// Runs `then` once, as soon as the first window of the run has been painted
// and put on the screen: what the operator need not see at once waits for it.
class FirstPaint : public QObject {
public:
    FirstPaint(QCoreApplication& app, std::function<void()> then);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoreApplication& m_app;
    std::function<void()> m_then;
};

} // namespace quarvenda
