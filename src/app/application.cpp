#include "app/application.h"

namespace kelvor {

Application::Application(Dialogs& dialogs, Clock clock, const QString& workingDir)
    : dialogs(dialogs)
    , clock(std::move(clock))
    , workingDir(workingDir)
    , f_Main(*this)
    , f_ChangePassword(*this)
    , f_Login(*this)
    , f_Users(*this)
    , f_UserTemp(*this) {}

} // namespace kelvor
