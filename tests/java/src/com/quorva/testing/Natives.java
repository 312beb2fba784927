// The JNI names of the native methods our Java side declares, for the test that checks each one is
// exported by the game library.
package com.quorva.testing;

import java.io.IOException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.stream.Stream;

public final class Natives {
    private Natives() {}

    /**
     * The exported name of every native method of every class under `classFolder` (a class path folder):
     * the short name, or the long name with the argument signature for an overloaded native.
     */
    public static String[] declaredIn(String classFolder) throws IOException, ClassNotFoundException {
        Path root = Paths.get(classFolder);
        List<String> classes = new ArrayList<>();
        try (Stream<Path> files = Files.walk(root)) {
            files.filter(file -> file.toString().endsWith(".class")).sorted().forEach(file -> {
                String relative = root.relativize(file).toString();
                classes.add(relative.substring(0, relative.length() - ".class".length()).replace('/', '.'));
            });
        }
        List<String> names = new ArrayList<>();
        for (String className : classes) {
            Class<?> cls = Class.forName(className, false, Natives.class.getClassLoader());
            for (Method method : cls.getDeclaredMethods()) {
                if (Modifier.isNative(method.getModifiers())) {
                    names.add(jniName(cls, method));
                }
            }
        }
        return names.toArray(new String[0]);
    }

    private static String jniName(Class<?> cls, Method method) {
        String name = "Java_" + mangle(cls.getName().replace('.', '/')) + "_" + mangle(method.getName());
        int sameName = 0;
        for (Method other : cls.getDeclaredMethods()) {
            if (Modifier.isNative(other.getModifiers()) && other.getName().equals(method.getName())) {
                ++sameName;
            }
        }
        if (sameName < 2) {
            return name;
        }
        StringBuilder signature = new StringBuilder();
        for (Class<?> parameter : method.getParameterTypes()) {
            signature.append(descriptor(parameter));
        }
        return name + "__" + mangle(signature.toString());
    }

    private static String descriptor(Class<?> type) {
        if (type.isArray()) {
            return "[" + descriptor(type.getComponentType());
        }
        if (!type.isPrimitive()) {
            return "L" + type.getName().replace('.', '/') + ";";
        }
        switch (type.getName()) {
            case "boolean": return "Z";
            case "byte": return "B";
            case "char": return "C";
            case "short": return "S";
            case "int": return "I";
            case "long": return "J";
            case "float": return "F";
            case "double": return "D";
            default: return "V";
        }
    }

    // The JNI escapes: "/" is "_", "_" is "_1", ";" is "_2", "[" is "_3", any other character "_0xxxx".
    private static String mangle(String text) {
        StringBuilder out = new StringBuilder();
        for (char c : text.toCharArray()) {
            if (c == '/') {
                out.append('_');
            } else if (c == '_') {
                out.append("_1");
            } else if (c == ';') {
                out.append("_2");
            } else if (c == '[') {
                out.append("_3");
            } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
                out.append(c);
            } else {
                out.append(String.format("_0%04x", (int) c));
            }
        }
        return out.toString();
    }
}
