#pragma once
// A test fixture with a temporary "zell.ini" to write by hand and read back.

#include "fixtures/FixtureFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("zell.ini");

    void WriteFile(const QByteArray& bytes) { fixture::WriteFile(path, bytes); }
    QByteArray FileBytes() const { return fixture::ReadFile(path); }
};
