#pragma once
// The MPEG info panel: the MPEG properties of the file last loaded into an
// editor page, as ten texts beside fixed labels. It computes nothing; the
// lists hand it the record of the row they load.
//
// Laid out by a grid, so its minimumSizeHint() shows every label and value
// in full at any font and scale; each value keeps room for its widest usual
// text, so the panel does not jump from file to file.

#include "model/Records.h"

#include <QWidget>

#include <array>

class QLabel;

class CMpeginfoDlg : public QWidget {
    Q_OBJECT
public:
    // The ten texts the panel shows.
    enum Field { Size, Length, Version, Bitrate, Frequency, Mode, Crc, Copyright, Original, Emphasis, FieldCount };

    // Every value empty except the version, "MPEG     Layer  ".
    explicit CMpeginfoDlg(QWidget* parent = nullptr);

    // Shows the record's texts; "HeaderPosition" and "Frames" are not shown.
    // An empty record (no current row) empties every value.
    void ShowInfo(const structszMpgHeader& info);

    QString Text(Field field) const;

private:
    std::array<QLabel*, FieldCount> m_values{};
};
