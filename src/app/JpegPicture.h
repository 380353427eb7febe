// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding the window's JPEG pictures with libjpeg.
#pragma once

#include <QByteArray>
#include <QImage>

// Decodes a baseline or progressive JPEG, colour or greyscale, into a QImage::Format_RGB32 image;
// a null image when the data is not a JPEG libjpeg can read.
QImage DecodeJpeg(const QByteArray& data);

// Decodes a JPEG from the program's resources.
QImage LoadJpegResource(const QString& resourcePath);
