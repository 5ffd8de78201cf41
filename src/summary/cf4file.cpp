/*
 * Turns the outcome of writing a stay's CF4 XML file into the message the user reads: one line
 * naming the path on success, otherwise "The CF4 XML file was not written" followed by why. A
 * summary that is not ready lists the insurer's warnings as dashed lines through
 * claimWarningsText, while the other failures give their reasons one per line.
 */
#include "summary/cf4file.h"

#include "base/literal.h"
#include "summary/claimreadiness.h"

namespace kelvor {

QString cf4FileMessage(const Cf4FileOutcome& outcome, const QString& path) {
    const QString notWritten = s("The CF4 XML file was not written");
    switch (outcome.status) {
    case Cf4FileOutcome::Status::Written:
        return s("The CF4 XML file has been written to %1.").arg(path);
    case Cf4FileOutcome::Status::NotPosted:
        return s("Only a posted clinical summary can be exported as the CF4 XML file. Post the "
                 "summary first.");
    case Cf4FileOutcome::Status::NotReady:
        return notWritten + s(": the insurer would refuse this summary as it stands.\n\n") +
               claimWarningsText(outcome.reasons) +
               s("\n\nUnpost the summary, correct it, post it and export it again.");
    case Cf4FileOutcome::Status::Invalid:
        return notWritten +
               s(": it does not follow the insurer's definition of the file "
                 "(CF4.dtd).\n\n") +
               outcome.reasons.join(QLatin1Char('\n'));
    // NotWritten leaves the switch and falls to the final return, which names the path and lists
    // the reasons; every other status returns inside the switch.
    case Cf4FileOutcome::Status::NotWritten:
        break;
    }
    return notWritten + s(" to %1.\n\n").arg(path) + outcome.reasons.join(QLatin1Char('\n'));
}

} // namespace kelvor
