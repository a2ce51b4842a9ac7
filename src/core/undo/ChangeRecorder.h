#pragma once
// The hook through which every change to a user's file is announced before
// it happens, so that it can be taken back. The few functions that change
// files (the rewrite helper, the in-place writes, the mode change, the move,
// the folder creation) call the active recorder, if any; the batch frame
// makes a recorder active for the length of one run. Code that changes files
// through those functions is recorded without knowing it.
//
// Header-only: the tag layer calls it without linking the undo library.

#include <QString>

#include <limits>

class ChangeRecorder {
public:
    virtual ~ChangeRecorder() = default;

    static constexpr qint64 kToEnd = std::numeric_limits<qint64>::max();

    // The bytes [from, to) of `path` are about to be overwritten, appended
    // (from = the size) or cut off (to = kToEnd); the others keep their place.
    virtual void BeforeWrite(const QString& path, qint64 from, qint64 to) = 0;
    // `path` is about to be replaced by a file of `prefixSize` new bytes,
    // then its bytes [keepFrom, keepTo), then new bytes.
    virtual void BeforeRewrite(const QString& path, qint64 prefixSize, qint64 keepFrom, qint64 keepTo) = 0;
    // The permission bits or the modification time of `path` are about to
    // change.
    virtual void BeforeAttributesChange(const QString& path) = 0;
    // The file `from` is about to be moved to `to`.
    virtual void BeforeMove(const QString& from, const QString& to) = 0;
    // The folder `path` has just been created.
    virtual void CreatedFolder(const QString& path) = 0;

    // The recorder of the running batch on this thread, or null.
    static ChangeRecorder*& Active()
    {
        static thread_local ChangeRecorder* active = nullptr;
        return active;
    }
};

// Makes `recorder` the active one for the scope's life (null: none).
class ChangeRecorderScope {
public:
    explicit ChangeRecorderScope(ChangeRecorder* recorder) : m_previous(ChangeRecorder::Active())
    {
        ChangeRecorder::Active() = recorder;
    }
    ~ChangeRecorderScope() { ChangeRecorder::Active() = m_previous; }
    ChangeRecorderScope(const ChangeRecorderScope&) = delete;
    ChangeRecorderScope& operator=(const ChangeRecorderScope&) = delete;

private:
    ChangeRecorder* m_previous;
};
