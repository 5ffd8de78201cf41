#pragma once

namespace kelvor {

// The windows the logic shows modally, by the instance name each has in the
// program. A window added later takes its place here.
enum class ModalWindow {
    Login,          // f_Login
    ChangePassword, // f_ChangePassword
    UserTemp,       // f_UserTemp, "Credentials"
    UnpostRemarks,  // f_UnpostRemarks, the remarks of an unposting
    DoctorOrder,    // f_DoctorOrder, a doctor's order being added or changed
    BrwICD,         // f_brwICD, the ICD-10 browser
    Charges,        // f_Charges, "Medicine Charges"
    Meds,           // f_Meds, "Drugs and Medicines"
    Freq,           // f_Freq, "Add Frequency"
    Route,          // f_Route, "Add Route"
    Report,         // f_Report, the print preview of a document
    ChangeLogs,     // f_ChangeLogs, "Update Logs" of the newest build
};

// The instance name, for messages and logs.
constexpr const char* windowName(ModalWindow window) {
    switch (window) {
    case ModalWindow::Login:
        return "f_Login";
    case ModalWindow::ChangePassword:
        return "f_ChangePassword";
    case ModalWindow::UserTemp:
        return "f_UserTemp";
    case ModalWindow::UnpostRemarks:
        return "f_UnpostRemarks";
    case ModalWindow::DoctorOrder:
        return "f_DoctorOrder";
    case ModalWindow::BrwICD:
        return "f_brwICD";
    case ModalWindow::Charges:
        return "f_Charges";
    case ModalWindow::Meds:
        return "f_Meds";
    case ModalWindow::Freq:
        return "f_Freq";
    case ModalWindow::Route:
        return "f_Route";
    case ModalWindow::Report:
        return "f_Report";
    case ModalWindow::ChangeLogs:
        return "f_ChangeLogs";
    }
    return "unknown window";
}

} // namespace kelvor
