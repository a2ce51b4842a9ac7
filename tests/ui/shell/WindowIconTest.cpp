#include <QIcon>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// The window icon is compiled into the program, so it shows from the build
// tree as well as when installed.
TEST(WindowIcon, IsCompiledIn)
{
    const QIcon icon(QStringLiteral(":/quorvel.png"));
    ASSERT_FALSE(icon.isNull());
    const QImage image = icon.pixmap(64, 64).toImage();
    ASSERT_EQ(image.size(), QSize(64, 64));
    // A drawn icon: transparent corners, an opaque middle.
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(image.pixelColor(32, 32).alpha(), 255);
}

} // namespace
