#include "engine/app/StartHook.h"

#include "core/shell/AppShell.h"
#include "engine/base/PlatformLog.h"

void applicationStartHook(void* nativeEnvironment) {
    (void)nativeEnvironment;
    engine::platformLog(engine::LogPriority::Debug, "main", "applicationStartHook: creating the application");
    // the engine's registration keeps the application reachable for the rest of the process
    new AppShell;
}
