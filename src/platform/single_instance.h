#pragma once
// Keeps one running copy per user and executable: a later plain start asks
// the first copy to come to the front and then ends. How the copies meet is
// the system's business (single_instance_posix.cpp, single_instance_windows.cpp).

#include <QObject>
#include <QString>

#include <memory>

namespace tintorello::platform {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString &executablePath, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Either asks the running copy to come to the front and returns false,
    // or registers this process as the running copy and returns true. Two
    // copies starting at the same moment take turns, so only one registers.
    // Where the name cannot be claimed it says why on stderr and returns
    // true: the program then runs without the guard.
    bool claimOrRaise();

signals:
    void raiseRequested();

private:
    class Claim; // what this system's way of meeting holds while this copy runs
    QString executable;
    std::unique_ptr<Claim> claim;
};

} // namespace tintorello::platform
