#pragma once
// Keeps one running copy per user and executable: a later plain start asks
// the first copy to come to the front (or to pick a colour) and then ends. How the copies meet is
// the system's business (single_instance_posix.cpp, single_instance_windows.cpp).

#include <QObject>
#include <QString>

#include <memory>

namespace tintorello::platform {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // What a later start asks of the running copy.
    enum class Ask { Raise, Pick };

    explicit SingleInstance(const QString &executablePath, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Either asks the running copy to come to the front (or to pick) and
    // returns false, or registers this process as the running copy and returns true. Two
    // copies starting at the same moment take turns, so only one registers.
    // Where the name cannot be claimed it says why on stderr and returns
    // true: the program then runs without the guard.
    bool claimOrAsk(Ask ask = Ask::Raise);
    // Whether a copy of this executable runs for this user (a start with
    // /multi opens its window beside that one's).
    bool anotherRunning() const;

signals:
    void raiseRequested();
    void pickRequested();

private:
    class Claim; // what this system's way of meeting holds while this copy runs
    QString executable;
    std::unique_ptr<Claim> claim;
};

} // namespace tintorello::platform
