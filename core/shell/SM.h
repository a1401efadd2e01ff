#pragma once

class HelloWorld;

// The scene registry: the one place where host callbacks find the live scene.
class SM {
public:
    // Created on first use, never freed.
    static SM* shared();
    // Called by the scene while it is created, before its first host call.
    static void crH(HelloWorld* scene);
    // Null until the scene has registered.
    HelloWorld* returnHello() const { return scene; }

private:
    SM() = default;
    static SM* m_test;
    HelloWorld* scene = nullptr;  // not owned: the scene lives as long as the process
};
