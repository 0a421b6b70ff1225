/*
 * Plays a generated tone through the real audio server in a child process, where OpenAL Soft
 * writes its mix to a WAV file, and then measures that file in the parent. The parent writes the
 * OpenAL configuration, starts this same program with the child class's name and a marker
 * variable, and waits for it to end. Only then does it split the file into sounding stretches and
 * compare their lengths and zero crossings. Another test covers a device that cannot be opened.
 */
#include "platform/audio/audio_player.h"
#include "platform/audio/audio_server.h"
#include "platform/audio/recording_audio_backend.h"
#include "support/test_registry.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sndfile.h>

#include <cmath>
#include <numbers>

namespace {

constexpr int RATE = 44100;
// Half a second at 44100 Hz is 22050 frames. At 441 Hz a cycle takes exactly 100 frames, so the
// tone holds 220.5 cycles.
constexpr double TONE_SECONDS = 0.5;
constexpr double TONE_HZ = 441.0;
const char* CHILD_ENV = "VD_AUDIO_WAVE_OUTPUT_CHILD";

std::shared_ptr<const AudioSample> tone() {
    std::vector<qint16> samples(static_cast<size_t>(TONE_SECONDS * RATE));
    for (size_t i = 0; i < samples.size(); ++i) {
        // The peak of 12000 is about 0.37 of full scale, well over the 0.01 that counts as loud
        // below.
        samples[i] = static_cast<qint16>(12000.0 * std::sin(2.0 * std::numbers::pi * TONE_HZ * i / RATE));
    }
    return AudioSample::from_pcm16(std::move(samples), RATE, 1, "tone");
}

struct Segment {
    // Counted from the first loud frame to the last, both included, so the silence that closes a
    // segment adds nothing.
    qint64 frames = 0;
    int zero_crossings = 0;
};

// The stretches of sound in a stereo float file, split where the left channel stays silent for
// more than 20 ms.
std::vector<Segment> sounding_segments(const QString& path) {
    SF_INFO info{};
    // An unreadable file gives no segments, so the caller fails on their number.
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file) {
        return {};
    }
    std::vector<float> data(static_cast<size_t>(info.frames * info.channels));
    sf_readf_float(file, data.data(), info.frames);
    sf_close(file);

    std::vector<Segment> segments;
    // 882 frames at 44100 Hz. The gap must be longer than the quiet moments inside a tone, where
    // the wave passes through zero, or one tone would fall into many segments.
    const qint64 gap = info.samplerate / 50;
    qint64 start = -1;
    qint64 last_loud = -1;
    int crossings = 0;
    float previous = 0.0f;
    for (qint64 i = 0; i < info.frames; ++i) {
        const float value = data[static_cast<size_t>(i * info.channels)];
        const bool loud = std::abs(value) > 0.01f;
        // Tested before the current frame is taken in, so a loud frame right after a long gap
        // closes the old segment and opens a new one in the same pass.
        if (start >= 0 && i - last_loud > gap) {
            segments.push_back({last_loud - start + 1, crossings});
            start = -1;
        }
        if (loud) {
            if (start < 0) {
                start = i;
                crossings = 0;
            }
            last_loud = i;
        }
        // Zero counts as not positive, so a step from full silence into a positive value adds a
        // crossing. The 3 percent margin of the caller has room for it.
        if (start >= 0 && (value > 0.0f) != (previous > 0.0f)) {
            ++crossings;
        }
        previous = value;
    }
    // A sound that lasts until the end of the file has no gap after it to close it.
    if (start >= 0) {
        segments.push_back({last_loud - start + 1, crossings});
    }
    return segments;
}

} // namespace

// Runs only as a child process with OpenAL Soft configured to write its mix to a file: the
// configuration is read once per process, so the rest of the suite keeps its own.
class TestAudioOpenAlOutputChild : public QObject {
    Q_OBJECT
private slots:
    void play_the_tone_at_pitch_one_and_two() {
        // The class is registered with the others, so an ordinary run reaches it too and must skip
        // it; only the parent test sets the variable.
        if (qEnvironmentVariableIsEmpty(CHILD_ENV)) {
            QSKIP("runs only inside TestAudioOpenAlOutput");
        }
        QVERIFY(AudioServer::instance().open_backend());
        QVERIFY(AudioServer::instance().backend().has_device());
        AudioPlayer player;
        player.set_sample(tone());
        for (double pitch : {1.0, 2.0}) {
            player.set_pitch_scale(pitch);
            player.play();
            QVERIFY(player.is_playing());
            QTRY_VERIFY_WITH_TIMEOUT(!player.is_playing(), 10000);
            // Leaves silence between the two tones, far more than the 20 ms that split segments,
            // so that they are measured apart.
            QTest::qWait(150);
        }
        AudioServer::instance().set_backend(std::make_unique<RecordingAudioBackend>()); // flushes the file
    }
};

class TestAudioOpenAlOutput : public QObject {
    Q_OBJECT
private slots:
    void without_a_device_everything_works_silently() {
        QVERIFY(!AudioServer::instance().open_backend("vd-no-such-device"));
        QVERIFY(!AudioServer::instance().backend().has_device());
        AudioPlayer player;
        player.set_sample(tone());
        player.set_max_polyphony(2);
        player.play();
        // Playing without a device is accepted but starts nothing, so callers need no check of
        // their own.
        QVERIFY(!player.is_playing());
        player.stop();
        AudioServer::instance().master_bus().set_muted(true);
        AudioServer::instance().master_bus().set_muted(false);
        AudioServer::instance().set_backend(std::make_unique<RecordingAudioBackend>());
    }

    void the_mix_has_the_tone_length_and_half_of_it_at_pitch_two() {
        QTemporaryDir dir;
        const QString out = dir.filePath("out.wav");
        const QString conf = dir.filePath("alsoft.conf");
        QFile config(conf);
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("[general]\ndrivers=wave\n[wave]\nfile=" + QFile::encodeName(out) + "\n");
        // Closed before the child starts, so that the whole configuration is on disk when OpenAL
        // Soft reads it.
        config.close();

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ALSOFT_CONF", conf);
        env.insert(CHILD_ENV, "1");
        child.setProcessEnvironment(env);
        // Both output streams end up in the message of the check below when the child fails.
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {"TestAudioOpenAlOutputChild"});
        QVERIFY(child.waitForFinished(60000));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 child.readAll().constData());

        const std::vector<Segment> segments = sounding_segments(out);
        QCOMPARE(segments.size(), 2u);
        const double expected = TONE_SECONDS * RATE;
        // 22050 frames are expected, give or take about 661. The second tone has the same
        // allowance around 11025.
        QVERIFY2(std::abs(segments[0].frames - expected) < expected * 0.03,
                 qPrintable(QString::number(segments[0].frames)));
        QVERIFY2(std::abs(segments[1].frames - expected / 2) < expected * 0.03,
                 qPrintable(QString::number(segments[1].frames)));
        // Twice the speed: the same cycles in half the time, so twice the frequency.
        const double cycles = TONE_SECONDS * TONE_HZ;
        QVERIFY(std::abs(segments[0].zero_crossings / 2.0 - cycles) < cycles * 0.03);
        QVERIFY(std::abs(segments[1].zero_crossings / 2.0 - cycles) < cycles * 0.03);
    }
};

VD_TEST(TestAudioOpenAlOutputChild)
VD_TEST(TestAudioOpenAlOutput)
#include "test_audio_open_al_output.moc"
