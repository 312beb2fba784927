// The host's contact sheet: every shot of a run on one picture, in the order they were taken, each under its
// name, so that a run can be judged at a glance. The shots are scaled to a quarter, eight to a row.
package com.quorva.host;

import java.awt.Color;
import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import javax.imageio.ImageIO;

public final class ContactSheet {
    public static final int COLUMNS = 8;
    public static final int CELL_WIDTH = 160; // a 640 by 960 shot at a quarter
    public static final int CELL_HEIGHT = 240;
    public static final int LABEL_HEIGHT = 20;
    public static final int GAP = 8;

    private static final Color BACKGROUND = new Color(0x30, 0x30, 0x38);
    private static final Color LABEL = new Color(0xF0, 0xF0, 0xF0);
    private static final Color MISSING = new Color(0xA0, 0x30, 0x30);

    private ContactSheet() {}

    /**
     * Writes `sheet` (a PNG file) from the shots named in `names`, files in `folder`. A shot that cannot be
     * read shows as a red cell under its name; the answer is then false, as when the sheet is not written.
     */
    public static boolean write(String sheet, String folder, String[] names) {
        int rows = (names.length + COLUMNS - 1) / COLUMNS;
        int columns = Math.min(COLUMNS, Math.max(1, names.length));
        int width = GAP + columns * (CELL_WIDTH + GAP);
        int height = GAP + Math.max(1, rows) * (CELL_HEIGHT + LABEL_HEIGHT + GAP);
        BufferedImage picture = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
        Graphics2D g = picture.createGraphics();
        boolean everyShotRead = true;
        try {
            g.setColor(BACKGROUND);
            g.fillRect(0, 0, width, height);
            g.setRenderingHint(RenderingHints.KEY_INTERPOLATION, RenderingHints.VALUE_INTERPOLATION_BILINEAR);
            g.setRenderingHint(RenderingHints.KEY_RENDERING, RenderingHints.VALUE_RENDER_QUALITY);
            g.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
            for (int i = 0; i < names.length; ++i) {
                int x = GAP + (i % COLUMNS) * (CELL_WIDTH + GAP);
                int y = GAP + (i / COLUMNS) * (CELL_HEIGHT + LABEL_HEIGHT + GAP);
                BufferedImage shot = read(new File(folder, names[i]));
                if (shot != null) {
                    g.drawImage(shot, x, y, CELL_WIDTH, CELL_HEIGHT, null);
                } else {
                    everyShotRead = false;
                    g.setColor(MISSING);
                    g.fillRect(x, y, CELL_WIDTH, CELL_HEIGHT);
                }
                label(g, names[i], x, y + CELL_HEIGHT);
            }
        } finally {
            g.dispose();
        }
        try {
            return ImageIO.write(picture, "png", new File(sheet)) && everyShotRead;
        } catch (IOException e) {
            System.err.println("ContactSheet: " + sheet + " could not be written: " + e.getMessage());
            return false;
        }
    }

    private static BufferedImage read(File file) {
        try {
            return ImageIO.read(file);
        } catch (IOException e) {
            return null;
        }
    }

    // The name centred under its cell, in a smaller size when it is wider than the cell.
    private static void label(Graphics2D g, String name, int x, int top) {
        g.setColor(LABEL);
        for (int size = 12; size >= 7; --size) {
            g.setFont(new Font(Font.SANS_SERIF, Font.PLAIN, size));
            FontMetrics metrics = g.getFontMetrics();
            int textWidth = metrics.stringWidth(name);
            if (textWidth <= CELL_WIDTH || size == 7) {
                int baseline = top + (LABEL_HEIGHT + metrics.getAscent() - metrics.getDescent()) / 2;
                g.drawString(name, x + Math.max(0, (CELL_WIDTH - textWidth) / 2), baseline);
                return;
            }
        }
    }
}
