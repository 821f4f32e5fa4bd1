// Plain pixels and the ui's pictures: a group's icon kept below the ui is shown as a picture that
// keeps its alpha, and what is drawn on that picture goes back into the plain pixels.
#include "base/Pixels.h"

#include <gtest/gtest.h>

#include "ui/Graphics.h"

namespace {

constexpr std::uint32_t Red = 0xFFFF0000, Green = 0xFF00FF00, HalfBlue = 0x800000FF;

// A 2 x 1 icon as the icon reply leaves it: one see-through pixel, one opaque.
TPixels GroupIcon()
{
    TPixels icon(2, 1);
    icon.SetPixel(1, 0, Red);
    return icon;
}

TEST(Pixels, APictureOfPlainPixelsIsDrawnWithTheirAlpha)
{
    TBitmap picture(GroupIcon());
    EXPECT_EQ(picture.Width(), 2);
    EXPECT_EQ(picture.Height(), 1);
    EXPECT_EQ(picture.Pixels, GroupIcon().Pixels);

    TBitmap background(2, 1);
    background.SetPixel(0, 0, Green);
    background.SetPixel(1, 0, Green);
    background.Draw(0, 0, picture);
    EXPECT_EQ(background.Pixel(0, 0), Green) << "the icon's see-through corner would show as a black square";
    EXPECT_EQ(background.Pixel(1, 0), Red);
}

TEST(Pixels, WhatIsDrawnOnThePictureGoesBackIntoThePlainPixels)
{
    TPixels icon = GroupIcon();
    TBitmap picture(icon);
    TBitmap overlay(1, 1);
    overlay.SetPixel(0, 0, HalfBlue);
    overlay.Transparent = true;
    picture.Draw(0, 0, overlay);
    icon = picture;
    EXPECT_EQ(icon.Pixel(0, 0), HalfBlue) << "blended onto a see-through pixel it keeps its own alpha";
    EXPECT_EQ(icon.Pixel(1, 0), Red);
    EXPECT_EQ(icon.Width(), 2);
}

} // namespace
