// lib
#include "ui/artwork.h"
#include "ui/geometry.h"

// Qt
#include <QImage>
#include <QResource>
#include <QTest>

// Std
#include <cstring>

// The window copies its pictures from pixels the build rendered; they
// must be exactly what rendering the SVG at start would give, at the size
// the window asks for (a size that differs makes it render the SVG again).
class ArtworkTest : public QObject
{
    Q_OBJECT

private slots:
    void rastersAreTheRenderedSvg_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("instrument") << QStringLiteral("instrument") << ui::geometry::kInstrumentPicture;
        QTest::newRow("logo") << QStringLiteral("logo") << ui::geometry::kLogoPicture;
        QTest::newRow("window icon") << QStringLiteral("icon") << ui::geometry::kIconPicture;
        QTest::newRow("record button") << QStringLiteral("record-red") << ui::geometry::kRecordPicture;
        QTest::newRow("record button held") << QStringLiteral("record-green") << ui::geometry::kRecordPicture;
    }

    void rastersAreTheRenderedSvg()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        const QResource raster(QStringLiteral(":/artwork/%1.argb").arg(name));
        QVERIFY(raster.isValid());
        const QByteArray pixels = raster.uncompressedData();

        const QImage rendered = ui::RenderSvg(QStringLiteral(":/artwork/%1.svg").arg(name), size);
        QVERIFY(!rendered.isNull());

        QCOMPARE(pixels.size(), rendered.sizeInBytes());
        QVERIFY(std::memcmp(pixels.constData(), rendered.constBits(), static_cast<std::size_t>(pixels.size())) == 0);
    }
};

QTEST_MAIN(ArtworkTest)
#include "artwork_test.moc"
