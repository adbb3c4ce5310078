// Saves the two fault layouts in turn, for ever, into the settings file of
// $XDG_CONFIG_HOME; says "ready" once the first save is in place. Killed from
// outside at a random moment.
#include "FaultLayouts.h"
#include "Settings.h"

#include <cstdio>

int main()
{
    for (long round = 0;; ++round) {
        SaveLayout(faultLayout(int(round % 2)), QStringLiteral("velmora.ini"));
        if (round == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
