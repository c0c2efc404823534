#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QString>

#include <utility>

namespace tallywise::test {

// Counts the runs of program through QProcess on this thread that have finished, each once
// the handlers the code under test had connected to its finished signal have returned:
// when the count has moved, whatever that code does when its process ends, such as raising
// an error box, has been done. A process is noticed by the first event Qt sends it, which
// its start() does, so the counter must exist before the process is started. Runs of other
// programs, such as a stand-in left running by an earlier test, are not counted.
class FinishedProcesses : public QObject {
public:
    explicit FinishedProcesses(QString program) : m_program(std::move(program))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~FinishedProcesses() override { QCoreApplication::instance()->removeEventFilter(this); }
    FinishedProcesses(const FinishedProcesses&) = delete;
    FinishedProcesses& operator=(const FinishedProcesses&) = delete;

    int count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* process = qobject_cast<QProcess*>(watched);
        if (process && process->program() == m_program) {
            connect(process, &QProcess::finished, this, &FinishedProcesses::countFinished,
                    Qt::UniqueConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void countFinished() { ++m_count; }

    QString m_program;
    int m_count = 0;
};

}  // namespace tallywise::test
