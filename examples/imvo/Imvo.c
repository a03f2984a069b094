/* Imvo: shows a BMP picture on the 640 x 480 16-colour screen and waits for a key.
   Pictures of 1, 4, 8 and 24 bits per pixel, uncompressed or compressed (RLE8, RLE4). */
#include <stdio.h>
#include <stdlib.h>
#include <graphics.h>
#include <conio.h>

/* The headers are read from the file as whole blocks, so every field must have exactly the
   width it has in the file: WORD 16 bits, DWORD 32 bits, and no gaps between the fields. */
typedef unsigned char  BYTE;
typedef unsigned short WORD;
typedef unsigned int   DWORD;

#pragma pack(1)
typedef struct tagRGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
} RGBQUAD;

typedef struct tagBITMAPINFOHEADER {
    DWORD biSize;
    DWORD biWidth;
    DWORD biHeight;
    WORD  biPlanes;
    WORD  biBitCount;
    DWORD biCompress;
    DWORD biSizeImage;
    DWORD biXPeIsPerMeter;
    DWORD biYPeIsPerMeter;
    DWORD biCIrUsed;
    DWORD biClrImprotant;
} BITMAPINFOHEADER;

typedef struct tagBITMAPFILEHEADER {
    WORD  bfType;
    DWORD bfSize;
    WORD  bfReserved1;
    WORD  bfReserved2;
    DWORD bfoffBits;
} BITMAPFILEHEADER;
#pragma pack()

BYTE bit[8] = { 0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01 };
RGBQUAD *bmiColor;
BITMAPINFOHEADER bmiHeader;
BITMAPFILEHEADER bmfHeader;

/* The largest stored row that Imvo takes: the row buffer of a 16-bit program. */
#define MAX_LINE_BYTES 65535L

/* Bytes in one stored row: the bits of the row rounded up to a multiple of 4 bytes.
   Worked out in 32 bits and more, so that a wide picture cannot make it wrap round;
   a row too long for the buffer gives -1. */
int Bytes_Line()
{
    double n = (double)bmiHeader.biWidth * bmiHeader.biBitCount;

    if ((n + 31) / 32 * 4 > MAX_LINE_BYTES)
        return -1;
    return (int)(((long)n + 31) / 32 * 4);
}

/* Draws one uncompressed row from (x, y) to the right. Pixels beyond the right edge of the
   screen would be cut off anyway, so the row ends there. */
void Out_Line(char *ptr, int x, int y)
{
    register int i;
    int j;
    int maxx = getmaxx();

    switch (bmiHeader.biBitCount) {
    case 1:
        for (i = 0; i < bmiHeader.biWidth && x <= maxx; i++) {
            j = i % 8;
            if (ptr[i / 8] & bit[j])
                putpixel(x, y, 1);
            x++;
        }
        break;
    case 4:
        /* two pixels a byte, the left one in the high half */
        for (i = 0; i < bmiHeader.biWidth && x <= maxx; i += 2) {
            putpixel(x++, y, (ptr[i / 2] >> 4) & 0x0F);
            putpixel(x++, y, ptr[i / 2] & 0x0F);
        }
        break;
    case 8:
        for (i = 0; i < bmiHeader.biWidth && x <= maxx; i++)
            putpixel(x++, y, (BYTE)ptr[i]);
        break;
    case 24:
        /* blue, green, red: the blue byte serves as the colour number */
        for (i = 0; i < bmiHeader.biWidth * 3 && x <= maxx; i += 3)
            putpixel(x++, y, (BYTE)ptr[i]);
        break;
    }
}

/* RLE8: pairs of bytes. A count and a colour; or 0 and an escape: 0 end of line, 1 end of
   picture, 2 a move right and up, 3 to 255 that many pixels of one byte each. */
void Process_BI_RLE8(FILE *fp, int start_x, int start_y)
{
    int x = start_x, y = start_y;
    int ch0, ch1, n, c;

    while (!feof(fp)) {
        ch0 = fgetc(fp);
        ch1 = fgetc(fp);
        if (ch0 == EOF || ch1 == EOF)
            return;                    /* the file ends inside a pair */
        if (ch0 != 0) {
            for (n = 0; n < ch0; n++)
                putpixel(x + n, y, ch1);
            x += ch0;
        } else if (ch1 == 0) {         /* end of line */
            x = start_x;
            y = y - 1;
        } else if (ch1 == 1) {         /* end of picture */
            return;
        } else if (ch1 == 2) {         /* delta: right, then up */
            if ((c = fgetc(fp)) == EOF)
                return;
            x += c;
            if ((c = fgetc(fp)) == EOF)
                return;
            y -= c;
        } else {                       /* absolute run of ch1 pixels */
            for (n = 0; n < ch1; n++) {
                if ((c = fgetc(fp)) == EOF)
                    return;
                putpixel(x++, y, c);
            }
            if (n % 2 == 1)            /* runs end on a 16-bit boundary */
                fgetc(fp);
        }
    }
}

/* RLE4: the same, with two 4-bit pixels in each byte, the high half first. */
void Process_BI_RLE4(FILE *fp, int start_x, int start_y)
{
    int x = start_x, y = start_y;
    int ch0, ch1, n, c = 0, bytes;

    while (!feof(fp)) {
        ch0 = fgetc(fp);
        ch1 = fgetc(fp);
        if (ch0 == EOF || ch1 == EOF)
            return;
        if (ch0 != 0) {
            for (n = 0; n < ch0; n++)
                putpixel(x + n, y, (n % 2 == 0) ? (ch1 >> 4) : (ch1 & 0x0F));
            x += ch0;
        } else if (ch1 == 0) {
            x = start_x;
            y = y - 1;
        } else if (ch1 == 1) {
            return;
        } else if (ch1 == 2) {
            if ((c = fgetc(fp)) == EOF)
                return;
            x += c;
            if ((c = fgetc(fp)) == EOF)
                return;
            y -= c;
        } else {
            bytes = (ch1 + 1) / 2;
            for (n = 0; n < ch1; n++) {
                if (n % 2 == 0 && (c = fgetc(fp)) == EOF)
                    return;
                putpixel(x++, y, (n % 2 == 0) ? (c >> 4) : (c & 0x0F));
            }
            if (bytes % 2 == 1)
                fgetc(fp);
        }
    }
}

void main(int argc, char *argv[])
{
    FILE *fp;
    int gd, gm;
    register int nColors, bytes_line, i;
    char *ptr;

    gd = VGA;
    gm = VGAHI;
    nColors = 1;
    if (argc < 2) {
        printf("用法: Dulmo bmp文件名\n");
        exit(0);
    }
    fp = fopen(argv[1], "rb");
    if (fp == NULL) {
        printf("打不开文件: %s\n", argv[1]);
        exit(1);
    }
    fread(&bmfHeader, 14, 1, fp);
    fread(&bmiHeader, 40, 1, fp);
    initgraph(&gd, &gm, "");

    /* 1 << biBitCount: 2, 16 and 256 colours; a picture of more bits has no colour table */
    nColors = (bmiHeader.biBitCount <= 8) ? 1 << bmiHeader.biBitCount : 0;
    bmiColor = (RGBQUAD *)malloc(nColors * 4);
    if (nColors > 0 && bmiColor == NULL) {
        closegraph();
        printf("内存不够: %s\n", argv[1]);
        exit(1);
    }
    fread(bmiColor, 4, nColors, fp);
    for (i = 0; i < nColors; i++)
        setrgbpalette(i, bmiColor[i].rgbRed >> 2, bmiColor[i].rgbGreen >> 2,
                      bmiColor[i].rgbBlue >> 2);

    bytes_line = Bytes_Line();
    ptr = (bytes_line > 0) ? (char *)malloc(bytes_line) : NULL;
    if (bytes_line > 0 && ptr == NULL) {
        closegraph();
        printf("内存不够: %s\n", argv[1]);
        exit(1);
    }

    fseek(fp, bmfHeader.bfoffBits, SEEK_SET);
    switch (bmiHeader.biCompress) {
    case 0:
        if (bytes_line < 0) {
            closegraph();
            printf("图像太宽: %s\n", argv[1]);
            exit(1);
        }
        /* the bottom row first; rows above the top of the screen would not be seen */
        for (i = 0; i < bmiHeader.biHeight && getmaxy() - i >= 0; i++) {
            fread(ptr, bytes_line, 1, fp);
            Out_Line(ptr, 0, getmaxy() - i);
        }
        outtextxy(0, 0, "0");
        break;
    case 1:
        Process_BI_RLE8(fp, 0, getmaxy());
        outtextxy(0, 0, "BI_RLE8");
        break;
    case 2:
        Process_BI_RLE4(fp, 0, getmaxy());
        outtextxy(0, 0, "BI_RLE4");
        break;
    }
    getch();
    closegraph();
}
