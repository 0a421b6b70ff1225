#pragma once
// Encodes mono samples as the packaged sound files: 16-bit PCM WAV, or Ogg Vorbis with a fixed
// stream serial so that the bytes are the same on every run.
#include <QByteArray>
#include <vector>

class SoundWriter {
public:
    static QByteArray wav(const std::vector<float>& samples, int sample_rate);
    // Empty when the encoder fails.
    static QByteArray ogg(const std::vector<float>& samples, int sample_rate);
    // Rewrites the serial number of every Ogg page (and its checksum); false for bytes that are not
    // a well-formed sequence of pages.
    static bool fix_ogg_serial(QByteArray& bytes, quint32 serial);
};
