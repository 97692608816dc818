// lib
#include "artwork/artwork.h"
#include "ui/shared/geometry.h"
#include "ui/widgets/picture.h"

// Qt
#include <QImage>
#include <QLabel>
#include <QResource>
#include <QTest>

// Std
#include <cmath>
#include <cstring>

// The window copies its pictures from pixels the build rendered; they
// must be exactly what rendering the SVG at start would give, at the size
// the window asks for (a size that differs makes it render the SVG again).
// How much of its ground a picture covers: the mean opacity of its pixels,
// which is the same at any density.
static double Covered(const QImage &image)
{
    qint64 alpha = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            alpha += qAlpha(image.pixel(x, y));
    return double(alpha) / (255.0 * image.width() * image.height());
}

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

    // Screens of another density render the SVG when the window starts,
    // through Qt's svg image plugin.
    void otherPixelRatiosRenderTheSvg_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("instrument, 2") << QStringLiteral("instrument") << ui::geometry::kInstrumentPicture << 2.0;
        QTest::newRow("instrument, 1.5") << QStringLiteral("instrument") << ui::geometry::kInstrumentPicture << 1.5;
        QTest::newRow("window icon, 3") << QStringLiteral("icon") << ui::geometry::kIconPicture << 3.0;
    }

    void otherPixelRatiosRenderTheSvg()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(qreal, ratio);
        const QImage image = ui::RenderSvg(QStringLiteral(":/artwork/%1.svg").arg(name), size, ratio);
        QCOMPARE(image.size(), size * ratio);
        QCOMPARE(image.devicePixelRatio(), ratio);
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        // The same picture, only finer: it covers as much of its ground as
        // at 1 device pixel per pixel.
        const QImage plain = ui::RenderSvg(QStringLiteral(":/artwork/%1.svg").arg(name), size);
        QVERIFY(!plain.isNull());
        QVERIFY2(std::abs(Covered(image) - Covered(plain)) < 0.02,
                 qPrintable(QStringLiteral("%1 against %2").arg(Covered(image)).arg(Covered(plain))));
    }

    void whatIsNoSvgGivesANullImage_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::newRow("missing file") << QStringLiteral(":/artwork/missing.svg") << QSize(20, 20);
        QTest::newRow("raw pixels") << QStringLiteral(":/artwork/icon.argb") << QSize(16, 16);
        QTest::newRow("empty size") << QStringLiteral(":/artwork/icon.svg") << QSize(0, 16);
    }

    void whatIsNoSvgGivesANullImage()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QVERIFY(ui::RenderSvg(file, size).isNull());
    }

    // The window's pictures paint themselves a rectangle at a time; with
    // opaque controls lying on them they must still look exactly as a plain
    // label with the same pixmap would, greyed too when disabled.
    void aPictureUnderOtherControlsPaintsLikeALabel_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("enabled") << true;
        QTest::newRow("disabled") << false;
    }

    void aPictureUnderOtherControlsPaintsLikeALabel()
    {
        QFETCH(bool, enabled);
        const QPixmap pixmap = ui::RenderPicture(QStringLiteral(":/artwork/instrument.svg"),
                                                 ui::geometry::kInstrumentPicture);
        const auto scene = [&pixmap, enabled](bool picture) {
            auto *ground = new QWidget;
            ground->resize(pixmap.size() + QSize(20, 20));
            ground->setAutoFillBackground(true);
            ground->setPalette(QPalette(QColor(0x20, 0x80, 0xC0)));
            QLabel *shown = picture ? new ui::Picture(pixmap, ground) : new QLabel(ground);
            if (!picture) {
                shown->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                shown->setPixmap(pixmap);
            }
            shown->setGeometry(QRect(QPoint(10, 10), pixmap.size()));
            shown->setEnabled(enabled);
            // Opaque labels on top cut holes into the region the picture paints.
            for (const QRect &place : {QRect(0, 150, 120, 40), QRect(200, 300, 150, 60), QRect(60, 470, 300, 30)}) {
                auto *label = new QLabel(QStringLiteral("on top"), ground);
                label->setAutoFillBackground(true);
                label->setGeometry(place);
            }
            const QImage image = ground->grab().toImage();
            delete ground;
            return image;
        };
        const QImage expected = scene(false);
        QVERIFY(!expected.isNull());
        QCOMPARE(scene(true), expected);
    }
};

QTEST_MAIN(ArtworkTest)
#include "artwork_test.moc"
