/*
 * Creates the registry on demand, so registering a scene may come first.
 */
#include "core/shell/SM.h"

SM* SM::m_test = nullptr;

SM* SM::shared() {
    if (!m_test) m_test = new SM;
    return m_test;
}

void SM::crH(HelloWorld* newScene) { shared()->scene = newScene; }
