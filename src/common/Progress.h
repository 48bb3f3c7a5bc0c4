#pragma once

#include <QtGlobal>

#include <atomic>

namespace quarvenda {

// How far a long piece of work has gone, told by the thread doing it to the
// window waiting for it, and the window's request to stop. Every member is
// atomic: the two sides never share anything else while the work runs.
class Progress {
public:
    void setTotal(qint64 total) {
        if (!m_jobTotal.load(std::memory_order_relaxed))
            m_total.store(total, std::memory_order_relaxed);
    }
    // A job over several files sets the total of all of them once; the scans
    // of its files then leave it as it is, and the bar fills once, at the end.
    void setJobTotal(qint64 total) {
        m_total.store(total, std::memory_order_relaxed);
        m_jobTotal.store(true, std::memory_order_relaxed);
    }
    void advance(qint64 by) { m_done.fetch_add(by, std::memory_order_relaxed); }
    qint64 done() const { return m_done.load(std::memory_order_relaxed); }
    qint64 total() const { return m_total.load(std::memory_order_relaxed); }

    // Asked by the window; the work looks at it between two chunks.
    void stop() { m_stopped.store(true); }
    bool stopped() const { return m_stopped.load(); }

private:
    std::atomic<qint64> m_done{0};
    std::atomic<qint64> m_total{0};
    std::atomic<bool> m_stopped{false};
    std::atomic<bool> m_jobTotal{false};
};

} // namespace quarvenda
