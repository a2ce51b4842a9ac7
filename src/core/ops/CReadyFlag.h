#pragma once
// The `ready` guard of the main controller: one flag shared by
// every command that reads or changes the model. A command claims it with a
// CReadyGuard; the guard sets it back on every way out, exceptions included.

class CReadyFlag {
public:
    bool IsReady() const { return m_ready; }

private:
    friend class CReadyGuard;
    bool m_ready = true;
};

class CReadyGuard {
public:
    // Claims the flag when it is set; otherwise holds nothing.
    explicit CReadyGuard(CReadyFlag& flag) : m_flag(flag.m_ready ? &flag : nullptr)
    {
        if (m_flag)
            m_flag->m_ready = false;
    }
    ~CReadyGuard() { Release(); }
    CReadyGuard(const CReadyGuard&) = delete;
    CReadyGuard& operator=(const CReadyGuard&) = delete;

    // True when this guard claimed the flag (the command may run).
    explicit operator bool() const { return m_flag != nullptr; }
    // Sets the flag back now (also done by the destructor).
    void Release()
    {
        if (m_flag)
            m_flag->m_ready = true;
        m_flag = nullptr;
    }

private:
    CReadyFlag* m_flag;
};
