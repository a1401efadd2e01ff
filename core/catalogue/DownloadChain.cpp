// Packs are asked for one at a time, the last queued first; each answer moves the chain on.
#include "core/host/NativeAndroid.h"
#include "core/scene/HelloWorld.h"
#include "engine/base/Log.h"

void HelloWorld::downloadNext() {
    if (downloadCount <= 0 || downloadQueue.empty()) return;
    const engine::RefPtr<engine::Node>& entry = downloadQueue.back();
    NativeAndroid::getAndroid()->startDownload(entry->getName(), to_string(entry->getTag()));
}

void HelloWorld::downloadEnd(std::string index) { engine::log("Pack %s arrived", index.c_str()); }

void HelloWorld::downloadEr() { engine::log("A pack download failed"); }
