##############################################################################################
##Makefile for Project demo ,create by Lodestar IDE for VEXA GCC buildtools.
##############################################################################################

##Project Information.
PROJECT = demo
MCU = vx300
TARGET = demo.elf
OUTPUT = .\Debug

##BuildTools Information.
CC = C:\Vexa\bin\mcore-elf-gcc.exe
AS = C:\Vexa\bin\mcore-elf-as.exe
LD = C:\Vexa\bin\mcore-elf-ld.exe
ENV = C:\Vexa\bin

## List C source files here.
SRC =  .\src\main.c .\src\board.cpp .\src\util.c

## List Assembler source files here.
ASRC =  .\src\start.S .\boot\vectors.S

## Objects explicitly added by the user.
LINKONLYOBJECTS =  .\lib\libdrv.a .\obj\crc.o

##Compile options for all C compilation units.
CFLAGS =  -I"C:\Vexa\mcore-elf\include" -gdwarf-2 -O0 -mbig-endian  -Wall -c -MD

##Assembly specific flags.
ASFLAGS =  -EB -g -gstabs --noexecstack -adhlns=$(<:.S=.lst)

##Linker flags.
LDFLAGS =  -Ttext 0x00000000 -Tdata 0x20000000  -EB -Map=$(PROJECT).map --cref  -L "C:\Vexa\lib\gcc\mcore-elf\4.6.0\big" -L "C:\Vexa\mcore-elf\lib\big" -lgcc

##production flags for HEX/BIN file.
FLASH_FLAGS =  
EEPROM_FLAGS =  

## Objects that must be built in order to link.
OBJ = $(SRC:.c=.o) $(ASRC:.S=.o) 

##Build
all : $(TARGET) size

##Compiler
%.o : %.c
	$(CC) -c $(CFLAGS) $< -o $@ 

%.o : %.S
	$(AS) -c $(ASFLAGS) $< -o $@

%.o : %.s
	$(AS) -c $(ASFLAGS) $< -o $@

##link
$(TARGET): $(OBJ)
	$(LD) $(LDFLAGS) $(OBJ) $(LINKONLYOBJECTS) -o $(TARGET)

size: ${TARGET}
	@echo
	@$(ENV)\mcore-elf-size -C ${TARGET}

##clean
.PHONY: clean
clean:
	-rm -rf $(OBJ) $(TARGET) dep/* $(PROJECT).hex $(PROJECT).bin $(PROJECT).eep $(PROJECT).map

## Other dependencies
-include $(shell mkdir dep 2>/dev/null) $(wildcard dep/*)
