#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

// While alive, the calling thread is held to file permissions even when it runs as root (as tests
// do in CI): the capabilities that pass over them leave its effective set until the end.
class FilePermissionsEnforced {
public:
    FilePermissionsEnforced() {
        if (::syscall(SYS_capget, &m_header, m_before) != 0) return;
        __user_cap_data_struct without[2] = {m_before[0], m_before[1]};
        without[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_dropped = ::syscall(SYS_capset, &m_header, without) == 0;
    }
    ~FilePermissionsEnforced() {
        if (m_dropped) ::syscall(SYS_capset, &m_header, m_before);
    }
    FilePermissionsEnforced(const FilePermissionsEnforced&) = delete;
    FilePermissionsEnforced& operator=(const FilePermissionsEnforced&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_before[2]{};
    bool m_dropped = false;
};

}  // namespace testsupport
