#!/bin/sh
# Draws the About dialog's two pictures (logo 66 x 46, credit banner 188 x 18)
# at four times their size and scales them down. They are stored as baseline
# JPEG, 8 bits, three components, no chroma subsampling: ImageMagick
# subsamples below quality 90 unless told not to, so the flags are explicit.
set -eu
cd "$(dirname "$0")"
fonts=/usr/share/fonts/truetype
jpeg="-quality 92 -sampling-factor 1x1 -interlace none -strip"

convert -size 264x184 xc:'#efefef' \
  \( -size 248x168 gradient:'#2a6f97-#14365a' \
     \( -size 248x168 xc:black -fill white -draw 'roundrectangle 0,0 247,167 22,22' \) \
     -alpha off -compose CopyOpacity -composite \) -geometry +8+8 -compose Over -composite \
  -fill none -stroke '#e0b84c' -strokewidth 4 -draw 'roundrectangle 18,18 245,165 14,14' \
  -stroke none -fill '#f2c94c' -font $fonts/dejavu/DejaVuSerif-Bold.ttf -pointsize 120 \
  -annotate +32+142 'V' \
  -fill '#dbe9f4' -draw 'rectangle 136,62 226,70' -draw 'rectangle 136,92 210,100' \
  -draw 'rectangle 136,122 218,130' \
  -resize 66x46 $jpeg logo.jpg

convert -size 752x72 gradient:'#fbfbfb-#dfe6ee' \
  -fill '#14365a' -draw 'rectangle 0,66 752,72' -fill '#e0b84c' -draw 'rectangle 0,0 752,5' \
  -font $fonts/dejavu/DejaVuSans-Bold.ttf -pointsize 40 -fill '#14365a' -annotate +10+51 'Velmora' \
  -font $fonts/wqy/wqy-zenhei.ttc -pointsize 42 -fill '#2a4a6a' -annotate +222+52 '卡证套打 · 精确到每一毫米' \
  -resize 188x18 $jpeg banner.jpg

identify -verbose logo.jpg banner.jpg | grep -E 'Geometry|Interlace|sampling-factor'
