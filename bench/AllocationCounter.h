#pragma once
// Counts the heap allocations (malloc, calloc, realloc, and so every
// operator new and every QString or QList buffer) that the calling thread
// makes while a CountAllocations scope is open.

class CountAllocations {
public:
    CountAllocations();
    ~CountAllocations();
    CountAllocations(const CountAllocations&) = delete;
    CountAllocations& operator=(const CountAllocations&) = delete;

    // Allocations made by this thread since the scope was opened.
    long Count() const;

private:
    long m_start;
};
