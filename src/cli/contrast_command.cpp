// tintorello-cli contrast: the WCAG 2 contrast of a text colour over a
// background, and the four verdicts.

#include "cli/args.h"
#include "cli/commands.h"
#include "model/contrast.h"
#include "model/quoted_text.h"

#include <array>
#include <ostream>

namespace tintorello::cli {
namespace {

// Maps each WCAG verdict to the word printed after its label.
const char *verdict(bool pass)
{
    return pass ? "pass" : "fail";
}

} // namespace

int runContrast(Args args, std::ostream &out, std::ostream &err)
{
    // Takes no options and exactly two positional arguments: the foreground, then the background.
    const auto scanned = scanCommand("contrast", args, {}, 2);
    if (!scanned)
        return usageError(err, scanned.error());
    // Only the foreground may carry alpha. parseColourWithAlpha gives no reason, so the message is
    // written here.
    const auto foreground = parseColourWithAlpha(scanned->positional[0]);
    if (!foreground)
        return usageError(err,
                          "'" + QuoteShort(scanned->positional[0]) + "' is not a colour; give #RRGGBB or #RRGGBBAA");
    const auto background = readColourArgument(scanned->positional[1]);
    if (!background)
        return usageError(err, background.error());
    // Alpha is passed so the ratio is taken with the foreground laid over the background.
    const double ratio = ContrastRatio(foreground->colour, foreground->alpha, *background);
    const ContrastVerdicts verdicts = VerdictsOf(ratio);
    // Prints the ratio line, then the two AA verdicts and the two AAA verdicts, normal text before
    // large text.
    out << RatioText(ratio) << '\n'
        << "AA normal text: " << verdict(verdicts.aaNormal) << '\n'
        << "AA large text: " << verdict(verdicts.aaLarge) << '\n'
        << "AAA normal text: " << verdict(verdicts.aaaNormal) << '\n'
        << "AAA large text: " << verdict(verdicts.aaaLarge) << '\n';
    return 0;
}

} // namespace tintorello::cli
