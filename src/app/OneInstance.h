#pragma once
// Keeps a program to one instance per program file: a named mutex, named after the file, marks
// the running instance; a later one is told, and by default asks its application to end.
#include <string>

#include "ui/Controls.h"
#include "base/SysUtils.h"

class EOneInstance : public Exception {
public:
    using Exception::Exception;
};

class TOneInstance : public TComponent {
public:
    // Refuses a second TOneInstance on the same owner.
    explicit TOneInstance(TComponent* AOwner);
    ~TOneInstance() override;

    // Ask the application to end when another instance runs.
    bool Terminate = true;
    // Tell the user when another instance runs.
    bool InformUser = false;
    // A second instance brings the first one's window forward as it ends.
    bool RaisePriorInstance = false;
    // Another instance was found.
    TNotifyEvent ApplicationExists;

    // The check, run once the owning form has made its components.
    void Loaded() override;

    bool OwnsMutex() const { return FOwnsMutex; }

private:
    // Creates the mutex: true when another instance had made it.
    bool MutexExists();
    void ReportError(const std::string& prefix, const Exception& E);
    void RaiseInstance();

    std::string MutexName() const;
    plat::HANDLE FMutex = 0;
    bool FOwnsMutex = false;
    std::string FTitle;
};
